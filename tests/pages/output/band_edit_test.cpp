// Band editing on the output page: edits, faders, BY, ALL BYPASS, the EQ
// mode and the reset, with the link group following.
#include <functional>

#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "controls/XPButton.h"
#include "image/Tables.h"
#include "output_page_fixture.h"
#include "res/ProgramTexts.h"

namespace {

// Answers each box with what answer() returns once it has looked around.
class ProbeAsk final : public Ask {
public:
    // Installs itself as the current Ask on construction, and the destructor puts the previous one
    // back, so the probe must not outlive the test's scope.
    explicit ProbeAsk(std::function<int()> answer) : m_answer(std::move(answer)) {
        m_previous = &Ask::Current();
        Ask::Install(this);
    }
    ~ProbeAsk() override { Ask::Install(m_previous); }
    int MessageBox(std::string_view text, unsigned, int) override {
        texts.emplace_back(text);
        // The answer is computed only when the box opens, so it can inspect the model while the
        // question is still up.
        return m_answer();
    }
    std::vector<std::string> texts;

private:
    std::function<int()> m_answer;
    Ask* m_previous;
};

class BandEditTest : public OutputPageTest {
protected:
    // Whether every filter of an output reports bypassed, one flag each.
    std::vector<int> Bypassed(int output) const {
        std::vector<int> flags;
        // Two filters beyond kBands are included, so the flags cover every filter of the output.
        for (int b = 0; b < CKTV_OutData::kBands + 2; ++b) {
            flags.push_back(Band(output, b).IsBypassed());
        }
        return flags;
    }
    // The bands of an output whose group is marked for the poller.
    std::vector<int> Marked(int output) const {
        std::vector<int> bands;
        // Marks are read only for the kBands bands, not for the two extra filters.
        for (int b = 0; b < CKTV_OutData::kBands; ++b) {
            if (Band(output, b).IsChanged()) {
                bands.push_back(b);
            }
        }
        return bands;
    }
    void SetGain(int output, int b, int code) {
        // The band is changed under g_ModelMutex, the lock the worker also takes.
        std::lock_guard lock(g_ModelMutex);
        Band(output, b).SetGainCode(code);
    }
};

// Band 7 typed on output 1 reaches band 7 of outputs 3 and 5, its link group,
// and nothing else; only the page's own output is marked edited.
TEST_F(BandEditTest, TypedValuesReachTheBandAndItsLinkGroup) {
    // Each edit is fetched through a lambda, so the case uses the control the page holds after
    // RefreshChannel. The gain codes run ten per dB around 200 for 0 dB, so "-4.5" gives 200 - 45
    // = 155.
    const struct {
        const char* name;
        std::function<CNumEdit&()> edit;
        QString typed;
        std::function<int(const CFilter&)> value;
        int expected;
        int mark;
    } cases[] = {
        {"frequency", [&]() -> CNumEdit& { return page->Bands().FreqEdit(6); }, "95",
         [](const CFilter& f) { return f.GetFrequency(); }, 95, COutputDlg::kMarkFrequency},
        {"Q", [&]() -> CNumEdit& { return page->Bands().QEdit(6); }, "4.0",
         [](const CFilter& f) { return f.GetBandwidthCode(); }, QToIndex(4.0), COutputDlg::kMarkQ},
        {"gain", [&]() -> CNumEdit& { return page->Bands().GainEdit(6); }, "-4.5",
         [](const CFilter& f) { return f.GetGainCode(); }, 155, COutputDlg::kMarkGain},
    };
    for (const auto& c : cases) {
        // Each case restarts from a refreshed page, the same link group and no marks.
        page->RefreshChannel();
        LinkOutputs({0, 2, 4});
        ClearMarks();
        Type(c.edit(), c.typed);
        for (int o : {0, 2, 4}) {
            EXPECT_EQ(c.value(Band(o, 6)), c.expected) << c.name << " output " << o;
            EXPECT_EQ(Marked(o), std::vector<int>{6}) << c.name << " output " << o;
        }
        for (int o : {1, 3, 5, 6, 7, 8, 9, 10, 11}) {
            EXPECT_TRUE(Marked(o).empty()) << c.name << " output " << o;
        }
        // The view is told only about output 0 as edited, even though the linked outputs changed
        // too.
        EXPECT_EQ(view.edited, std::set<int>{0}) << c.name;
        EXPECT_EQ(page->Graph().m_pGrabbed, &Band(0, 6));
        EXPECT_EQ(page->Bands().HighlightedLabel(), &page->Bands().Label(6));
        EXPECT_EQ(page->Bands().Label(6).TextColor(), QColor(255, 0, 0));
        EXPECT_EQ(page->Bands().MarkedEdit(), &c.edit());
        // A typed value goes straight into the model; the view is asked for nothing.
        EXPECT_TRUE(view.calls.empty());
    }
    EXPECT_EQ(page->Bands().Fader(6).GetValue(), 155) << "the gain moves the fader";
}

TEST_F(BandEditTest, AClickOrTheSameValueSelectsTheBandAndWritesNothing) {
    LinkOutputs({0, 2});
    // Gain code 230 is +3.0 dB. The WM_COMMAND stands for a click into the Q edit, and the typed
    // values match what the band already holds.
    SetGain(0, 3, 230);
    page->RefreshChannel();
    ClearMarks();
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kQEditId + 3, 0);
    Type(page->Bands().GainEdit(3), "3.0");
    Type(page->Bands().FreqEdit(3), "40");
    for (int o : {0, 2}) {
        EXPECT_TRUE(Marked(o).empty());
    }
    // Output 2's band 3 keeps its 200 (0 dB), so the linked output got no copy.
    EXPECT_EQ(Band(2, 3).GetGainCode(), 200) << "nothing copied";
    EXPECT_EQ(view.edited, std::set<int>{0}) << "edited, changed or not";
    EXPECT_EQ(page->Graph().m_pGrabbed, &Band(0, 3));
    // The edit marked is the one typed into last.
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Bands().FreqEdit(3));
}

// Band frequencies a device holds outside 20..20000 show clamped after one
// box; a click on their edits, or the clamped value typed again, writes
// nothing to the band or its link group.
TEST_F(BandEditTest, AClickOnAClampedBandFrequencyWritesNothing) {
    LinkOutputs({0, 2});
    {
        std::lock_guard lock(g_ModelMutex);
        // 10 and 30000 lie outside 20..20000.
        Band(0, 3).SetFrequency(10, 0);
        Band(0, 20).SetFrequency(30000, 0);
    }
    page->RefreshChannel();
    Settle();
    // Both out-of-range frequencies share a single box.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Set Pos Error!"});
    EXPECT_EQ(page->Bands().FreqEdit(3).text(), "20");
    EXPECT_EQ(page->Bands().FreqEdit(20).text(), "20000");
    ClearMarks();
    ask.Clear();
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kFreqEditId + 3, 0);
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kFreqEditId + 20, 0);
    Type(page->Bands().FreqEdit(3), "20");
    Settle();
    EXPECT_TRUE(ask.Boxes().empty());
    // The model keeps the stored out-of-range values; only the edits show them clamped.
    EXPECT_EQ(Band(0, 3).GetFrequency(), 10);
    EXPECT_EQ(Band(0, 20).GetFrequency(), 30000);
    for (int o : {0, 2}) {
        EXPECT_TRUE(Marked(o).empty()) << o;
    }
    EXPECT_EQ(page->Graph().m_pGrabbed, &Band(0, 3)) << "the click still selects";
}

TEST_F(BandEditTest, ZeroGainBypassesAndBypassAtZeroStays) {
    // Code 250 is +5.0 dB. Typing 0.0 (code 200) bypasses the band by itself.
    SetGain(0, 4, 250);
    page->RefreshChannel();
    Type(page->Bands().GainEdit(4), "0.0");
    EXPECT_EQ(Band(0, 4).IsBypassed(), 1);
    EXPECT_EQ(page->Bands().BypassButton(4).GetCheck(), 1);
    // Pressing BY on a band at 0 dB leaves it bypassed, with the button still checked and the gain
    // still 0.0.
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kBypassId + 4, 0);
    EXPECT_EQ(Band(0, 4).IsBypassed(), 1) << "a band at 0 dB cannot play";
    EXPECT_EQ(page->Bands().BypassButton(4).GetCheck(), 1);
    EXPECT_EQ(page->Bands().GainEdit(4).text(), "0.0");
}

TEST_F(BandEditTest, BypassThenPlayShowsTheStoredGainAgain) {
    LinkOutputs({0, 2});
    SetGain(0, 9, 140);  // -6 dB
    SetGain(2, 9, 140);
    page->RefreshChannel();
    ClearMarks();
    // Bypassing shows 0.0 with the fader at 200 and keeps the stored 140; playing again brings
    // back -6.0 on the edit, spin and fader, and moves the focus to the gain edit.
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kBypassId + 9, 0);
    EXPECT_EQ(page->Bands().BypassButton(9).GetCheck(), 1);
    EXPECT_EQ(page->Bands().GainEdit(9).text(), "0.0");
    EXPECT_EQ(page->Bands().Fader(9).GetValue(), 200);
    EXPECT_EQ(Band(2, 9).IsBypassed(), 1) << "the link group follows";
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kBypassId + 9, 0);
    EXPECT_EQ(page->Bands().BypassButton(9).GetCheck(), 0);
    EXPECT_EQ(page->Bands().GainEdit(9).text(), "-6.0");
    EXPECT_EQ(page->Bands().GainSpin(9).GetPos(), 140);
    EXPECT_EQ(page->Bands().Fader(9).GetValue(), 140);
    EXPECT_EQ(Band(2, 9).IsBypassed(), 0);
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Bands().GainEdit(9));
    EXPECT_EQ(QApplication::focusWidget(), &page->Bands().GainEdit(9));
    EXPECT_TRUE(ask.Boxes().empty());
}

// Playing a band whose stored gain lies beyond the page's range is the user's
// own act: it says so once.
TEST_F(BandEditTest, PlayingAGainBeyondTheRangeSaysSoOnce) {
    // Code 30 lies 170 codes below 0 dB, past the -12 dB (code 80) that the page can show.
    SetGain(0, 2, 30);
    {
        std::lock_guard lock(g_ModelMutex);
        Band(0, 2).SetBypass(1);
    }
    page->RefreshChannel();
    Settle();
    ask.Clear();
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kBypassId + 2, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Set Pos Error!"});
    // The edit shows the lower limit, -12.0, while the model keeps 30.
    EXPECT_EQ(page->Bands().GainEdit(2).text(), "-12.0");
    EXPECT_EQ(Band(0, 2).GetGainCode(), 30) << "the model keeps the stored gain";
}

TEST_F(BandEditTest, TheFaderSetsTheGainAndTheLinkGroup) {
    LinkOutputs({0, 1});
    page->RefreshChannel();
    ClearMarks();
    page->Bands().Fader(12).SetValue(260);
    // OnBandFader is called directly, so the page's slider message handler, which would mark the
    // output edited, does not run.
    page->Bands().OnBandFader(12);
    EXPECT_EQ(Band(0, 12).GetGainCode(), 260);
    EXPECT_EQ(Band(1, 12).GetGainCode(), 260);
    // Fader 260 is (260 - 200) / 10 = +6.0 dB; setting a gain also takes the band and ALL BYPASS
    // out of bypass.
    EXPECT_EQ(page->Bands().GainEdit(12).text(), "6.0");
    EXPECT_EQ(page->Bands().BypassButton(12).GetCheck(), 0);
    EXPECT_EQ(page->Bands().AllBypassButton().GetCheck(), 0);
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Bands().GainEdit(12));
    EXPECT_EQ(page->Graph().m_pGrabbed, &Band(0, 12));
    EXPECT_TRUE(view.edited.empty()) << "the slider message handler marks it";
}

// ALL BYPASS asks first: Yes bypasses (or restores) the output and its link
// group and sends their records; No leaves everything as it was.
TEST_F(BandEditTest, AllBypassYesAndNo) {
    // Each answer is tried from both starting states; start true first bypasses everything with
    // Yes.
    const struct {
        int answer;
        bool start;  // all bypassed before the press
    } cases[] = {{IDYES, false}, {IDNO, false}, {IDYES, true}, {IDNO, true}};
    for (const auto& c : cases) {
        SetGain(0, 1, 230);
        SetGain(2, 1, 230);
        LinkOutputs({0, 2, 4});
        if (c.start) {
            ask.Answer(IDYES);
            page->Bands().OnAllBypass();
        }
        // Refreshing after the optional first bypass lets the page show the starting state before
        // the press under test.
        page->RefreshChannel();
        ClearMarks();
        ask.Clear();
        const std::vector<int> before = Bypassed(0);
        const std::vector<int> linkedBefore = Bypassed(2);
        ask.Answer(c.answer);
        page->Bands().OnAllBypass();
        const std::string context =
            (c.start ? "restore, " : "bypass, ") + std::string(c.answer == IDYES ? "Yes" : "No");
        ASSERT_EQ(Boxes().size(), 1u) << context;
        EXPECT_EQ(Boxes()[0], c.start ? "Whether Restore All EQ?" : "Whether ByPass All EQ?");
        // No must leave every bypass flag of both outputs, the button, the view calls and the
        // edited set as they were.
        if (c.answer == IDNO) {
            EXPECT_EQ(Bypassed(0), before) << context;
            EXPECT_EQ(Bypassed(2), linkedBefore) << context;
            EXPECT_EQ(page->Bands().AllBypassButton().GetCheck(), c.start ? 1 : 0) << context;
            EXPECT_TRUE(view.calls.empty()) << context;
            EXPECT_TRUE(view.edited.empty()) << context;
            continue;
        }
        const int all = c.start ? 0 : 1;
        EXPECT_EQ(model->GetOutData(0)->UpdateAllBypassed(), all) << context;
        EXPECT_EQ(model->GetOutData(2)->UpdateAllBypassed(), all) << context;
        // Output 1 is outside the link group and stays as it started, all bypassed.
        EXPECT_EQ(model->GetOutData(1)->UpdateAllBypassed(), 1) << "outside the group";
        EXPECT_EQ(page->Bands().AllBypassButton().GetCheck(), all) << context;
        // Gain code 230 shows as 3.0 when the band plays and as 0.0 when it is bypassed.
        EXPECT_EQ(page->Bands().GainEdit(1).text(), all ? "0.0" : "3.0") << context;
        // The page's view calls are expected in exactly this order, ending with a whole record for
        // each output of the group.
        EXPECT_EQ(view.calls,
                  (std::vector<std::string>{"off 0", "nolock 0", "whole 0", "whole 2", "whole 4"}))
            << context;
        EXPECT_EQ(view.edited, std::set<int>{0});
        EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);
        EXPECT_EQ(page->Graph().m_pGrabbed, nullptr);
        // Leave the outputs playing for the next case.
        if (all) {
            ask.Answer(IDYES);
            page->Bands().OnAllBypass();
        }
    }
}

// While the question is open the model is as it was: the link worker can
// send a pending band meanwhile, and it goes out as the user left it.
TEST_F(BandEditTest, TheModelStaysAsItWasWhileAllBypassAsks) {
    SetGain(0, 6, 250);
    page->RefreshChannel();
    std::vector<int> whileAsking;
    int recordGain = 0;
    // The probe runs while the box is up and takes the model lock, as the worker would, to read
    // the flags and band 6's record.
    ProbeAsk probe([&] {
        std::lock_guard lock(g_ModelMutex);
        whileAsking = Bypassed(0);
        const BandBytes record = Band(0, 6).GetBandRecord();
        // The gain sits in the record as two bytes, low byte first, so the bytes 0x34 and 0x12
        // read as 0x1234.
        recordGain = record[BandRecord::kGain] | record[BandRecord::kGain + 1] << 8;
        return IDYES;
    });
    const std::vector<int> before = Bypassed(0);
    page->Bands().OnAllBypass();
    ASSERT_EQ(probe.texts.size(), 1u);
    EXPECT_EQ(whileAsking, before);
    // The record still carries the stored gain 250 plus the record's offset, not a bypass.
    EXPECT_EQ(recordGain, 250 + BandRecord::kGainOffset);
    EXPECT_EQ(model->GetOutData(0)->UpdateAllBypassed(), 1) << "Yes applies it";
}

// Stored gains outside the page's range come back clamped, with one box for
// the whole restore.
TEST_F(BandEditTest, RestoringOutOfRangeGainsSaysSoOnce) {
    // Codes 20 and 390 lie outside 80..320, that is -12..+12 dB.
    SetGain(0, 0, 20);
    SetGain(0, 30, 390);
    page->RefreshChannel();
    Settle();
    ask.Clear();
    ask.Answer(IDYES);
    page->Bands().OnAllBypass();
    ask.Answer(IDYES);
    page->Bands().OnAllBypass();
    Settle();
    // The two questions come first, then a single range box covers both clamped bands.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Whether ByPass All EQ?",
                                                 "Whether Restore All EQ?", "Set Pos Error!"}));
    EXPECT_EQ(page->Bands().GainEdit(0).text(), "-12.0");
    EXPECT_EQ(page->Bands().GainEdit(30).text(), "12.0");
}

// Every filter bypassed by itself (the factory output): nothing to restore,
// so no question and nothing sent.
TEST_F(BandEditTest, RestoringWhatIsBypassedByItselfAsksNothing) {
    // Output 0 starts with every filter bypassed, so ALL BYPASS starts checked.
    ASSERT_EQ(page->Bands().AllBypassButton().GetCheck(), 1);
    page->Bands().OnAllBypass();
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_EQ(page->Bands().AllBypassButton().GetCheck(), 1);
    EXPECT_EQ(model->GetOutData(0)->UpdateAllBypassed(), 1);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(BandEditTest, TheEqModeSwitchAsksThenResetsThroughTheView) {
    LinkOutputs({0, 5});
    for (int answer : {IDNO, IDYES}) {
        ask.Clear();
        ask.Answer(answer);
        // The switch is asked about in both directions. No leaves PEQ; Yes moves output 0 and its
        // linked output 5 to GEQ, disables the frequency edits and sends one reset request through
        // the view.
        page->Bands().OnEqMode();
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Whether the PEQ Mode convert to GEQ Mode?"});
        const int geq = answer == IDYES ? 1 : 0;
        EXPECT_EQ(page->Bands().EqModeButton().GetCheck(), geq);
        EXPECT_EQ(model->GetOutData(0)->GetEqMode(), geq);
        EXPECT_EQ(model->GetOutData(5)->GetEqMode(), geq) << "the link group follows";
        EXPECT_EQ(page->Bands().FreqEdit(0).isEnabled(), !geq);
        EXPECT_EQ(view.calls, geq ? std::vector<std::string>{"reset"} : std::vector<std::string>{});
    }
    // The mode switch never marks an output as edited.
    EXPECT_TRUE(view.edited.empty());
    ask.Clear();
    ask.Answer(IDYES);
    page->Bands().OnEqMode();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Whether the GEQ Mode convert to PEQ Mode?"});
    EXPECT_EQ(model->GetOutData(0)->GetEqMode(), 0);
}

TEST_F(BandEditTest, ResetAsksAndGoesThroughTheView) {
    for (int answer : {IDNO, IDYES}) {
        ask.Clear();
        view.calls.clear();
        ask.Answer(answer);
        // The reset arrives as the page's WM_COMMAND, and its box uses the same question text as
        // OnResetEq.
        page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kResetEqId, 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Whether the reset All EQ?"});
        EXPECT_EQ(view.calls,
                  answer == IDYES ? std::vector<std::string>{"reset"} : std::vector<std::string>{});
    }
    g_bChinese = 1;
    ask.Clear();
    // OnResetEq is called directly here with the Chinese language set.
    page->Bands().OnResetEq();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "是否重置所有均衡?");
    // The box is expected with code -2 and Yes/No buttons.
    EXPECT_EQ(ask.Boxes()[0].code, -2);
    EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
    g_bChinese = 0;
}

// Typed garbage, "nan" and numbers outside the range give the edit's own
// reading (a number it cannot read is 0), clamped into the control's range
// (a Q into 0.404..28.852, the widest to the narrowest);
// an empty text changes nothing.
TEST_F(BandEditTest, BadInputGivesTheEditsClamp) {
    // A text the edit cannot read counts as 0: 20 Hz, 0 dB (code 200) and the widest Q (code 295).
    // An empty text keeps the stored 63, 230 and 100. Other values are clamped: 99 dB gives 320,
    // -99 gives 80, Q 99 gives code 0.
    const struct {
        const char* field;
        const char* typed;
        int expected;
    } cases[] = {
        {"frequency", "abc", 20},      {"frequency", "nan", 20}, {"frequency", "", 63},
        {"frequency", "30000", 20000}, {"frequency", "-5", 20},  {"frequency", "1e99", 20000},
        {"gain", "abc", 200},          {"gain", "nan", 200},     {"gain", "", 230},
        {"gain", "99", 320},           {"gain", "-5", 150},      {"gain", "-99", 80},
        {"Q", "abc", 295},             {"Q", "nan", 295},        {"Q", "", 100},
        {"Q", "99", 0},                {"Q", "-2", 295},
    };
    for (const auto& c : cases) {
        {
            // Each case starts from the same stored band, so the empty-text cases can be checked
            // against 63, 230 and 100.
            std::lock_guard lock(g_ModelMutex);
            Band(0, 5).SetFrequency(63, 0);
            Band(0, 5).SetGainCode(230);
            Band(0, 5).SetBandwidthCode(100);
        }
        page->RefreshChannel();
        const std::string_view field(c.field);
        CNumEdit& edit = field == "frequency" ? page->Bands().FreqEdit(5)
                         : field == "Q"       ? page->Bands().QEdit(5)
                                              : page->Bands().GainEdit(5);
        Type(edit, c.typed);
        const int value = field == "frequency" ? Band(0, 5).GetFrequency()
                          : field == "Q"       ? Band(0, 5).GetBandwidthCode()
                                               : Band(0, 5).GetGainCode();
        EXPECT_EQ(value, c.expected) << c.field << " \"" << c.typed << "\"";
    }
    // A typed value that is clamped raises no box, unlike a value loaded from the device.
    Settle();
    EXPECT_TRUE(ask.Boxes().empty());
}

}  // namespace
