#pragma once

#include <array>

class CKTV_Data;
class CKTV_OutData;
struct LinkGroupBook;
class OutputSends;
class StripDisplay;
class StripPages;

// The twelve output strips' logic, apart from their widgets: which output is
// current and which strips are marked with it, a strip's level, position
// and mix switches applied to its output (with the speaker-position
// bookkeeping), the values the strips post applied to the outputs, the link
// groups (left/right pairs, the link-group hold and apply, the strips of a
// group kept in step) and the mix levels the strips' switches remember.
//
// It reaches the strips through StripDisplay, the pages through StripPages
// and the link through OutputSends, none owned; each may be missing
// (nullptr), and then nothing is shown or sent there. The main view routes
// the strips' messages here; the output page reads the records and asks for
// the link-group apply. GUI thread; the model is changed through its setters,
// under g_ModelMutex where a value is compared first.
class OutputStripLogic {
public:
    static constexpr int kOutputs = 12;
    static constexpr int kMixInputs = 16;
    static constexpr int kLastPosition = 30;

    // Output records of the strip class without a window: on state, select
    // state and member mask (bit i: output i; 1 << i until something
    // writes another), and the values a link group's master gave them.
    struct StripRecord {
        int on = 1;
        int selected = 0;
        int mask = 0;
        int gain = 0;
        int delay = 0;
        int angle = 0;
        int polarity = 0;
        std::array<int, 6> mix{};
    };

    OutputStripLogic();

    void SetModel(CKTV_Data* model) { m_pModel = model; }
    void SetSends(OutputSends* sends) { m_pSends = sends; }
    void SetPages(StripPages* pages) { m_pPages = pages; }
    // The application's link-group bookkeeping; none: the link buttons do
    // nothing.
    void SetLinkBook(LinkGroupBook* book) { m_pLinkBook = book; }
    void SetStrip(int output, StripDisplay* strip);
    // The strip of output, or nullptr (none set, or no such output).
    StripDisplay* Strip(int output) const;

    // A strip (or the mix page) selected output: every strip unmarked, the
    // old output left, output current and its link group's strips marked.
    // The current output, or one outside 0..11, does nothing.
    void OnStripSelect(int output);
    // A strip's level: stored and the output switched on unless the value
    // is the model's as the strip shows it (limited to 0..600); the other
    // strips of its link group show their levels.
    void OnStripLevel(int output, int gain);
    // A strip's speaker position (0..30): the position table updated, the
    // assignment stored and sent, the strip's caption and the pages told.
    void OnStripPosition(int output, int code);
    // Mix input k (1..16) of a strip switched: the mix column switched, its
    // remembered level kept as the level of k, and the output's mix given
    // it (on) or 0 (off).
    void OnStripMixInput(int k, int output, int on);
    // The input-mix page switched input (1..16) of output: its strip shows it.
    void OnMixStripSwitch(int output, int input, int state);

    // The values the strips post, applied to their own outputs: a value the
    // output already has, as its strip shows it, changes nothing. An output
    // outside 0..11 does nothing.
    void ApplyStripOn(int output, int on);
    void ApplyStripPolarity(int output, int polarity);
    void ApplyStripPhaseAngle(int output, int angle);
    void ApplyStripDelay(int output, int steps);
    // Mix source k (1..16) of output: the level remembered for k when on,
    // else 0; the setter marks the mix group only when the level changes.
    void ApplyStripMixInput(int k, int output, int on);

    // Every strip of group's outputs marked when one of them was, else
    // none; each but output's shows output's level.
    void SyncLinkGroupStrips(int output, int group);
    // Copies each valid left/right pair in one direction (0 left to right,
    // 1 right to left) and links the target to its source (it takes the
    // source's id), as one batch: 1 when a pair was copied.
    int ApplyLeftRightLink(int direction);
    // Every output back in a group of its own, the link flag cleared and
    // every strip but the current output's unmarked.
    void UnlinkAll();
    // While the device is in step: hold 1 switches the members of master's
    // record mask off on the device (their on bytes kept), hold 0 back on;
    // their level groups go at once, as one batch.
    void HoldGroupOutputs(int master, int hold);
    // The link-group dialog's apply: the record masks give the group ids
    // (LinkIdOfMask), and master is copied into its group with the members
    // held off.
    void OnLinkGroupApply(int master);
    // An output's level from a level value, switched on; its group's
    // records take the level.
    void ApplyOutputLevel(int output, int level);
    // A click of output's link button (kind: the button's mouse notice),
    // checked on entry: the transition, the output's id, its byte 287 and
    // the limiter change flag under one hold of the model mutex, a joiner
    // given its master's settings (one batch) and shown again. Returns the
    // button's new check state.
    int OnLinkGroup(int output, int kind, int checked);
    // The link-group menu's leave (kCmdLeaveLinkGroup) and dissolve
    // (kCmdDissolveLinkGroup) over output's record mask, outputs 1..8 only:
    // records, masks and ids change, nothing is sent.
    void OnLinkGroupMenu(int output, int command);
    // Whether output's record mask holds another output.
    int HasGroupMembers(int output) const;

    // The level remembered last for mix source 1..16 (0 for another).
    int MixLevel(int source) const;

    // The last mix level a strip's mix switch applied, per source 1..16
    // (index source - 1).
    std::array<int, kMixInputs> m_nMixLevel{};
    std::array<StripRecord, kOutputs> m_StripRec{};

private:
    CKTV_OutData* OutputOf(int output) const;
    // Every other strip of output's link group shows its own output's level.
    void ShowGroupLevels(int output);
    void CopyMasterToGroup(int master);
    // master's settings copied into output with master's group held off,
    // as one batch; the group's strips brought in step.
    void CopyIntoJoiner(int master, int output, int group);
    // output's strip and the page showing it read the model again.
    void ShowCopied(int output);
    void CopyMasterToStripRecords(int master, int mask);

    CKTV_Data* m_pModel = nullptr;                   // not owned
    OutputSends* m_pSends = nullptr;                 // not owned
    StripPages* m_pPages = nullptr;                  // not owned
    LinkGroupBook* m_pLinkBook = nullptr;            // not owned
    std::array<StripDisplay*, kOutputs> m_strips{};  // not owned
    // The members' on bytes while HoldGroupOutputs holds them off.
    std::array<int, kOutputs> m_nSavedOn{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
