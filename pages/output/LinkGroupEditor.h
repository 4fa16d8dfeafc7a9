#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// The link-group dialog's work without its widgets: the two lists of
// outputs 1..8 around the current output, the moves between them and what
// OK leaves behind. New-group mode moves outputs into the current output's
// group; join mode moves the current output (or members of its group) into
// one of up to four existing groups.
//
// Member masks: bit j set means output j + 1 is in the same group; a
// grouped output's own bit is set too. Only bits 0..7 are read.
class LinkGroupEditor {
public:
    static constexpr int kChannels = 8;
    static constexpr int kGroups = 4;

    // A list row: its ID text and its channel (0..7), shown by name.
    struct Row {
        std::string id;
        int channel = 0;
    };
    // The apply OK asks for: master output and mode (0 new group, 1 join).
    using Apply = std::pair<int, int>;

    // Takes the masks of outputs 1..8 and fills the lists. current is 0..7.
    void Open(const std::array<int, kChannels>& masks, bool newGroup, int current);

    // "Channel%d" or "通道%d" by the language shown, with channel + 1.
    static std::string NameOf(int channel);

    const std::vector<Row>& Left() const { return m_left; }
    const std::vector<Row>& Right() const { return m_right; }
    // Group 1..4 has rows in the right list (join mode).
    bool GroupShown(int group) const;
    // The left rows selected at the last click on the left list.
    void ClickLeft(const std::vector<bool>& selected);
    bool LeftFlag(int row) const;

    // ">>" (new-group mode): the flagged left rows into the right list.
    // false: nothing flagged, nothing moved.
    bool MoveToNewGroup();
    // ">>1".."">>4" (join mode): the flagged left rows into group 1..4.
    bool MoveToGroup(int group);
    // "<<": every move undone; false when nothing had moved.
    bool Undo();

    // OK. false: the dialog stays open (join mode without a group to
    // apply). Otherwise masks holds the new masks and applies the posts, in
    // order (none when nothing moved).
    bool Ok(std::array<int, kChannels>& masks, std::vector<Apply>& applies) const;

private:
    void Reset();
    void BuildGroups();
    void Fill();
    // The record (0..3) that holds channel, the last one; -1 when none.
    int RecordOf(int channel) const;
    // channel has a partner in a record.
    bool Grouped(int channel) const;
    int CountFlags() const;
    // The names table of the flagged rows (plus moved masks), the partner
    // question asked when a moved output had partners.
    std::array<bool, kChannels> TakeFlagged();
    void AskPartners(std::array<bool, kChannels>& names);
    void DeleteFlagged();
    void SortRight();
    // Bits of the channels of the rows given.
    static int MaskOf(const std::vector<Row>& rows, const std::string& id, bool anyId);
    // Every left row's channel loses the bits of partners no longer beside
    // it in the left list.
    void ClearOldPartners(std::array<int, kChannels>& masks) const;

    bool m_newGroup = true;
    int m_current = 0;
    std::array<int, kChannels> m_masks{};
    std::array<std::array<int, kChannels>, kChannels> m_relation{};
    std::array<std::array<int, kChannels>, kGroups> m_groups{};
    int m_nGroups = 0;
    std::array<bool, kGroups> m_shown{};
    std::array<bool, kChannels> m_leftFlags{};
    std::array<int, kChannels> m_movedMask{};
    // Groups that received rows since opening or the last "<<".
    std::array<bool, kGroups> m_received{};
    bool m_moved = false;
    std::string m_chosen;
    std::vector<Row> m_left;
    std::vector<Row> m_right;
};
