#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <memory>

#include "pages/input/RouteMixCom.h"
#include "platform/qt/MessageReceiver.h"

class CKTV_Data;

// The page's background.
inline constexpr ArtNeed kMixPageArt[] = {
    {ResKind::Bitmap, 993, 1280, 449},
};

// The input-mix page: the whole mix matrix, twelve output columns
// (CRouteMixCom) side by side right of the sixteen painted source labels.
// The page paints the labels with the row the user works on in red, and
// passes its columns' selection clicks and level changes on to the main view
// (WM_MIX_SELECT_CHANNEL, WM_MIX_STRIP_SWITCH, posted, parameters unchanged).
// The view makes it in its page area, hidden, and shows it instead of the
// output page. GUI thread only.
class CMixInPutCom : public QWidget {
    Q_OBJECT

public:
    static constexpr int kOutputs = 12;
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 449;
    static constexpr int kColumnTop = 4;
    // Left edge of each output's column.
    static constexpr std::array<int, kOutputs> kColumnX{107, 205, 302, 400, 497,  595,
                                                        692, 790, 887, 985, 1082, 1179};
    // Where each row's label (rows 1..16) begins across.
    static constexpr int kLabelX = 12;
    // Row 1..16's label: from kLabelX to the first column, level with the
    // row (the text centred on the row's band, CRouteMixCom::RowBand).
    static QRect LabelRect(int row);
    // What a highlight change repaints: the labels.
    static constexpr QRect kLabelArea{QPoint(10, 10), QPoint(79, 447)};
    static constexpr QColor kLabelGrey{156, 156, 156};
    static constexpr QColor kLabelRed{254, 0, 0};

    // mainView receives the relayed messages (not owned; null: none).
    explicit CMixInPutCom(MessageTarget* mainView, QWidget* parent = nullptr);
    ~CMixInPutCom() override;
    CMixInPutCom(const CMixInPutCom&) = delete;
    CMixInPutCom& operator=(const CMixInPutCom&) = delete;

    // Once: makes, sets up and places the twelve columns on model's outputs,
    // stores each column's rectangle (page coordinates) into rcStrip, then
    // reloads them.
    void CreateStrips(CKTV_Data& model, std::array<QRect, kOutputs>& rcStrip);
    // Every column from the model.
    void ReloadStrips();
    void ApplyLanguage();

    // Output 0..11's column; null outside.
    CRouteMixCom* Column(int output) const;
    // A speaker position's default mix on that output's column; an output
    // outside 0..11 does nothing.
    void ApplyPositionMix(int output, int code);

    // Around a change of the current output: every column's faders freed
    // before, every column skinned after (the view repaints the two columns).
    void ResetFaderThumbs();
    void UpdateSelectionSkin();

    int HighlightedRow() const { return m_nHighlight; }
    void SetHighlightedRow(int row) { m_nHighlight = row; }
    // The view's switch between the pages: shown again, the page starts with
    // no row highlighted; hidden, it keeps its state.
    void ShowPage(int show);

    // The page's own receiver, where the columns post.
    MessageTarget& Receiver() { return m_events; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnRowHighlight(int row);
    void Relay(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    MessageTarget* m_mainView;
    MessageReceiver m_events;
    std::array<std::unique_ptr<CRouteMixCom>, kOutputs> m_columns;
    int m_nHighlight = 0;
};
