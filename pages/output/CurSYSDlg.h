#pragma once

#include <array>
#include <cstddef>

#include "pages/output/FieldDialog.h"
#include "pages/output/ShownValue.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/MessageReceiver.h"

class CCOM_EXT_LIMStatic;
class CFontStatic;
class CKTV_Data;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class QComboBox;
class QGroupBox;

// The dynamics dialog: the limiter (threshold, attack, release) and
// compressor (threshold, ratio, attack, release) of outputs 1 to 8, one box
// each with the output's limiter panel between its two columns, and the
// noise gate of the first music input. Every edit goes straight into the
// model through the channels' setters; the dialog sends nothing itself.
// After an edit the same field of the other shown outputs of the edited
// output's link group is shown again from their own values.
//
// The model keeps no compressor values and no ratio: those fields show what
// was typed until the dialog closes, and open at their bottoms again. The
// limiter attack is the byte the strips show as the phase angle. A value
// the model holds outside a field's range is shown limited and written back
// only when the user changes it.
//
// The view makes one on its stack, hands it the model and runs it (DoModal);
// only the close box ends it, keeping every change. The client area is
// 1095 x 407 pixels. GUI thread.
class CCurSYSDlg : public FieldDialog {
    Q_OBJECT

public:
    static constexpr int kChannels = 8;
    // The value families of a channel, in the order of the control table.
    enum Family : int {
        kLimitThreshold,
        kLimitAttack,
        kLimitRelease,
        kCompThreshold,
        kRatio,
        kCompAttack,
        kCompRelease,
        kFamilies
    };
    // Control ids: family f of channel i is edit EditId(f) + i and spin
    // SpinId(f) + i; curve i is kCurveId + i.
    static int EditId(Family f);
    static int SpinId(Family f);
    static constexpr int kCurveId = 2513;
    static constexpr int kGateEditId = 2059;
    static constexpr int kGateSpinId = 2060;
    static constexpr int kSourceListId = 2063;
    static constexpr int kInputListId = 9130;    // + channel 0..5, hidden
    static constexpr int kReleaseListId = 5640;  // + channel 0..5, hidden
    static constexpr int kListedChannels = 6;
    static constexpr int kWidth = 1095;
    static constexpr int kHeight = 407;

    // The template's dialog units: 6 x 12 base units (Arial 8's).
    static const DialogUnits& Units();

    explicit CCurSYSDlg(QWidget* parent = nullptr);
    ~CCurSYSDlg() override;

    // Set before the run (not owned).
    void SetData(CKTV_Data* data) { m_pKTVData = data; }
    CKTV_Data* Data() const { return m_pKTVData; }

    // One run: the opening, then the dialog modal (RunModal) until its close
    // box. Returns the dialog's result, which nobody uses.
    int DoModal();
    // The opening: labels, caption, every field set up, then the model's
    // values shown as one load and the panels bound.
    void OnInitDialog();

    // Handlers (the controls' notices reach them through the receiver).
    void OnCommand(int id);
    void OnFamily(Family f, int channel);
    void OnGate();
    // Hidden lists: the legacy input switches of output channel (0..5),
    // and the limiter release of that channel.
    void OnInputList(int channel, int selection);

    // The controls.
    CNumEdit& Edit(Family f, int channel) const;
    CNumSpin& Spin(Family f, int channel) const;
    CCOM_EXT_LIMStatic& Curve(int channel) const;
    QGroupBox& Box(int channel) const;
    CNumEdit& GateEdit() const { return *m_editGate; }
    CNumSpin& GateSpin() const { return *m_spinGate; }
    QComboBox& SourceList() const { return *m_listSource; }
    QComboBox& InputList(int channel) const;
    QComboBox& ReleaseList(int channel) const;
    // The label of id (5600..5605, 9136, 9137, 2061, 2062); null for others.
    CFontStatic* Label(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        CNumEdit* edit = nullptr;  // child widgets
        CNumSpin* spin = nullptr;
    };
    using Row = std::array<Field, kChannels>;

    void CreateControls();
    void CreateChannel(int channel);
    void CreateLabelsAndLists();
    void SetUpFields();
    void LoadValues();
    CKTV_OutData* Output(int channel) const;
    // Shows family f of channel j as the model holds it (the last ratio for
    // the ratio) and redraws its panel where f moves the curve.
    void ShowLinked(Family f, int channel);
    Field MakeField(int editId, int spinId, const QRect& place);

    CKTV_Data* m_pKTVData = nullptr;  // not owned
    MessageReceiver m_receiver;       // the controls' owner
    int m_nLastRatio = 1;
    std::array<Row, kFamilies> m_fields{};
    // What the dialog last showed in each field.
    std::array<std::array<ShownValue, kChannels>, kFamilies> m_shown;
    ShownValue m_shownGate{0, 100};
    std::array<CCOM_EXT_LIMStatic*, kChannels> m_curves{};
    std::array<QGroupBox*, kChannels> m_boxes{};
    std::array<CFontStatic*, 10> m_labels{};
    std::array<QComboBox*, kListedChannels> m_inputLists{};
    std::array<QComboBox*, kListedChannels> m_releaseLists{};
    QComboBox* m_listSource = nullptr;
    CNumEdit* m_editGate = nullptr;
    CNumSpin* m_spinGate = nullptr;
};
