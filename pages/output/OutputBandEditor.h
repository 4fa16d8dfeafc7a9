#pragma once

#include <array>
#include <functional>

#include "pages/output/BandRows.h"
#include "pages/output/OutputPageIds.h"

class CKTV_OutData;
class CXPButton;
struct OutputPageShared;

// The output page's band editor: the 31 EQ bands of the current output (the
// rows and their edits are BandRows'), the all-bands bypass, the PEQ/GEQ
// switch and the EQ reset. It owns those controls (children of the page,
// notifying the page's receiver, which routes their ids here) and their
// handlers. A value goes into the current output's band and into the same
// band of every other output of its link group; whole records go out only
// through the page's sends. GUI thread.
class OutputBandEditor : public BandRows, private OutputPageIds {
public:
    // Makes the controls on shared.page, the three keys first; shared
    // outlives the editor.
    explicit OutputBandEditor(const OutputPageShared& shared);

    // The three keys' faces in the language of g_bChinese.
    void SetLanguage();

    // A load: the bands read under g_ModelMutex (each fader attached to its
    // band, so a drag on the graph moves it), then shown without it.
    struct BandsShown {
        int allBypass = 0;
        int eqMode = 0;
        std::array<BandShown, kBands> bands{};
    };
    BandsShown Read(CKTV_OutData& out);
    void Show(const BandsShown& shown);

    // The notices of the editor's controls: true when id was one of them.
    bool OnCommand(int id);

    // ALL BYPASS, the EQ mode and the EQ reset ask first.
    void OnAllBypass();
    void OnEqMode();
    void OnResetEq();

    // Display.
    // The faders of bands outside the crossover's pass band grey in GEQ mode.
    void UpdateFaderThumbs();
    void ShowBandMode(int geq);
    void RefreshAllBypass() override;
    int IsGeqMode() const;

    // The keys.
    CXPButton& AllBypassButton() const { return *m_btnAllBypass; }
    CXPButton& EqModeButton() const { return *m_btnEqMode; }
    CXPButton& ResetEqButton() const { return *m_btnResetEq; }

private:
    // BandRows: the current output, the page's graph, the link group.
    CChannel* EditedChannel() const override;
    CFStatic& BandGraph() const override;
    void ForEachFollower(int b, const std::function<void(CFilter&)>& apply) override;
    void BandEdited() override;

    void CreateKeys();
    void CreateBand(int b);
    // ALL BYPASS after Yes: controls, sends, link group.
    void ApplyAllBypass(int allBypass);
    void ApplyAllBypassToLinked(int allBypass);

    const OutputPageShared& m_shared;
    // Child widgets of the page.
    CXPButton* m_btnResetEq = nullptr;
    CXPButton* m_btnAllBypass = nullptr;
    CXPButton* m_btnEqMode = nullptr;
};
