#pragma once

#include <QWidget>

#include <array>

#include "image/DataDefine.h"
#include "pages/input/MixMessages.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;

// The images of a mix column: its two backgrounds, the row tracks of the
// four source groups plain and lit, the thumbs and the on/off keys.
inline constexpr ArtNeed kMixColumnArt[] = {
    {ResKind::Bitmap, 995, 92, 440},  {ResKind::Bitmap, 1172, 92, 440},
    {ResKind::Bitmap, 1096, 54, 16},  {ResKind::Bitmap, 1095, 54, 16},
    {ResKind::Bitmap, 1097, 54, 16},  {ResKind::Bitmap, 1098, 54, 16},
    {ResKind::Bitmap, 1182, 54, 16},  {ResKind::Bitmap, 1183, 54, 16},
    {ResKind::Bitmap, 1184, 54, 16},  {ResKind::Bitmap, 1185, 54, 16},
    {ResKind::Bitmap, 1192, 20, 12},  {ResKind::Bitmap, 1099, 20, 12},
    {ResKind::Bitmap, 1100, 20, 12},  {ResKind::Bitmap, 1218, 22, 14},
    {ResKind::Bitmap, 1219, 22, 14},  {ResKind::Bitmap, 1220, 22, 14},
    {ResKind::Bitmap, 1221, 22, 14},  {ResKind::Bitmap, 1222, 22, 14},
    {ResKind::Bitmap, 1223, 22, 14},
};

// One output's column on the input-mix page: sixteen rows, one per input
// source, each an on/off key, a level edit (0..100), a small horizontal fader
// and a hidden spin that steps the edit; edit, spin and fader carry the same
// level, the key shows whether the row is on. A level change goes at once into
// the output's model object (its mix group is then sent by the change
// poller) and is told to the page (WM_MIX_STRIP_VALUE); a press in the column
// of another output asks the page to select it. Switching a row off keeps its
// level, so switching it on again restores it (100 when it was 0).
//
// Loads (ReloadValues, ApplyPositionMix) post nothing. A level the model holds
// above 100 shows as 100 and counts as unchanged: a click or a focus report
// that carries the shown level writes nothing. GUI thread only.
class CRouteMixCom : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = OutRecord::kMixSources;
    static constexpr int kWidth = 92;
    static constexpr int kHeight = 441;
    static constexpr int kMaxLevel = 100;

    struct RowIds {
        int button;
        int edit;
        int fader;
        int spin;
    };
    // The control ids of row 1..16.
    static RowIds IdsOf(int row);
    // Row 1..16's band across the column, in the column: as high as the
    // row's level edit, where the edit stands.
    static QRect RowBand(int row);

    // page receives the column's messages (not owned).
    explicit CRouteMixCom(MessageTarget* page, QWidget* parent = nullptr);
    ~CRouteMixCom() override;
    CRouteMixCom(const CRouteMixCom&) = delete;
    CRouteMixCom& operator=(const CRouteMixCom&) = delete;

    // Before SetupControls: the output this column serves and its model object.
    void SetOutput(int output, CKTV_OutData* model);
    int Output() const { return m_nOutput; }

    // Once: images, ranges, kinds, tooltips, places and the row reference.
    void SetupControls();
    // The sixteen levels from the output's model object; remembered levels
    // follow; nothing is written or posted.
    void ReloadValues();
    // The default mix of a speaker position (0..30) into the rows and the
    // model; a code outside 0..30 writes the remembered levels back.
    void ApplyPositionMix(int code);
    // Tooltips in the current language.
    void ApplyLanguage();
    // Frees every fader's images; UpdateSelectionSkin loads them again.
    void ResetFaderThumbs();
    // The lit skin when this column's output is the current one, else plain.
    void UpdateSelectionSkin();
    bool IsLit() const;

    // An output strip's input switch for row 1..16: on restores the
    // remembered level (100 when it is 0), off shows 0; the key and, when
    // off, the remembered level stay. Returns the level the caller writes
    // into the model (the remembered level or 0); -1 for a row outside 1..16.
    int SwitchFromStrip(int row, int on);

    // Row 1..16.
    int RememberedLevel(int row) const;
    CNumEdit& Edit(int row) const;
    CNumSpin& Spin(int row) const;
    CBitmapSlider& Fader(int row) const;
    CBitButton& Button(int row) const;
    const MixRowRef& RowRef() const { return m_ref; }
    // Where the column's controls notify it.
    MessageTarget& Receiver() { return m_events; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        CBitButton* button;  // children of the column
        CNumEdit* edit;
        CBitmapSlider* fader;
        CNumSpin* spin;
    };

    void PlaceRow(int row);
    void SetUpRow(int row);
    void SetToolTips();
    // The row of a control id of the given kind, 0 for none.
    int RowOfEdit(int id) const;
    int RowOfSpin(int id) const;
    int RowOfFader(int id) const;
    int RowOfButton(int id) const;

    void OnCommand(int id);
    void OnEditChange(int row);
    void OnSpinChange(int row);
    void OnFaderChange(int fader);
    void OnToggle(int row);
    void OnSelectClick();
    // Whether a press on watched gives that control the focus without the
    // column's help: an enabled fader that does not hold it.
    bool TakesFocusItself(const QObject* watched) const;
    // Edit, spin and fader of a row show level.
    void ShowLevel(int row, int level);
    // The model setter of a row, skipped when level equals the model's byte
    // as the row shows it (limited to 0..100).
    void WriteLevel(int row, int level);
    // The model setter of a row.
    void StoreLevel(int row, int level);
    int ModelLevel(int row) const;
    void PostValue(int row, int level);
    void Post(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);
    const Row& RowAt(int row) const;

    MessageTarget* m_page;
    MessageReceiver m_events;  // the controls' notifications
    int m_nOutput = 0;
    CKTV_OutData* m_model = nullptr;  // not owned
    MixRowRef m_ref;
    std::array<Row, kRows> m_rows{};
    std::array<int, kRows> m_remembered{};
};
