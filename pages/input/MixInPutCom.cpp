/*
 * Holds the input-mix page: twelve CRouteMixCom columns that the constructor makes hidden and
 * CreateStrips places, binds to the model's outputs and loads. The columns post to the page's own
 * m_events. A row highlight is stored and repaints only the label area. A strip selection or level
 * change is forwarded to the main view under the view's message id, with parameters unchanged.
 * paintEvent draws the background and the sixteen row labels, with the highlighted one in red.
 */
#include "pages/input/MixInPutCom.h"

#include <QPainter>

#include "controls/LoadScope.h"
#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "pages/input/MixMessages.h"
#include "pages/input/MixSources.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"

CMixInPutCom::CMixInPutCom(MessageTarget* mainView, QWidget* parent)
    : QWidget(parent), m_mainView(mainView) {
    resize(kWidth, kHeight);
    for (auto& column : m_columns) {
        // Columns stay hidden until CreateStrips places them, and they post to this page's
        // m_events rather than to the main view.
        column = std::make_unique<CRouteMixCom>(&m_events, this);
        column->hide();
    }
    m_events.OnMessage(WM_MIX_ROW_HIGHLIGHT, [this](std::intptr_t w, std::intptr_t) {
        OnRowHighlight(static_cast<int>(w));
    });
    // Capturing msg lets one handler serve both ids, so that Relay can choose the view's id from
    // it.
    for (const std::uint32_t msg : {WM_MIX_STRIP_SELECT, WM_MIX_STRIP_VALUE}) {
        m_events.OnMessage(msg, [this, msg](std::intptr_t w, std::intptr_t l) { Relay(msg, w, l); });
    }
}

// The columns go first: they post to m_events.
CMixInPutCom::~CMixInPutCom() {
    for (auto& column : m_columns) {
        column.reset();
    }
}

void CMixInPutCom::CreateStrips(CKTV_Data& model, std::array<QRect, kOutputs>& rcStrip) {
    for (int i = 0; i < kOutputs; ++i) {
        CRouteMixCom& column = *m_columns[static_cast<std::size_t>(i)];
        column.SetOutput(i, model.GetOutData(i));
        column.SetupControls();
        // For example, column 3 gets the rectangle at x 400, y 4 with the column's fixed size, and
        // the same rectangle is returned in rcStrip.
        const QRect place(kColumnX[static_cast<std::size_t>(i)], kColumnTop, CRouteMixCom::kWidth,
                          CRouteMixCom::kHeight);
        column.setGeometry(place);
        column.show();
        rcStrip[static_cast<std::size_t>(i)] = place;
    }
    ReloadStrips();
}

// One box at most for the whole reload, after it, for a level out of range.
void CMixInPutCom::ReloadStrips() {
    const LoadScope scope;
    for (auto& column : m_columns) {
        column->ReloadValues();
    }
}

void CMixInPutCom::ApplyLanguage() {
    for (auto& column : m_columns) {
        column->ApplyLanguage();
    }
}

void CMixInPutCom::ResetFaderThumbs() {
    for (auto& column : m_columns) {
        column->ResetFaderThumbs();
    }
}

void CMixInPutCom::UpdateSelectionSkin() {
    for (auto& column : m_columns) {
        column->UpdateSelectionSkin();
    }
}

void CMixInPutCom::ShowPage(int show) {
    if (show) {
        // Row 0 matches no label, since labels run 1..16, so every label paints grey.
        m_nHighlight = 0;
        this->show();
    } else {
        hide();
    }
}

QRect CMixInPutCom::LabelRect(int row) {
    // RowBand is in column coordinates, and shifting it by kColumnTop puts it on the page. The
    // label runs from x 12 to column 0's edge at 107, which makes it 95 pixels wide.
    const QRect band = CRouteMixCom::RowBand(row).translated(0, kColumnTop);
    return {kLabelX, band.y(), kColumnX[0] - kLabelX, band.height()};
}

CRouteMixCom* CMixInPutCom::Column(int output) const {
    if (output < 0 || output >= kOutputs) {
        return nullptr;
    }
    return m_columns[static_cast<std::size_t>(output)].get();
}

void CMixInPutCom::ApplyPositionMix(int output, int code) {
    if (CRouteMixCom* column = Column(output)) {
        column->ApplyPositionMix(code);
    }
}

void CMixInPutCom::OnRowHighlight(int row) {
    m_nHighlight = row;
    update(kLabelArea);
}

// The view reads output and row through the column's MixRowRef when it
// handles the message, so the address goes on, not a copy.
void CMixInPutCom::Relay(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (!m_mainView) {
        return;
    }
    // Only WM_MIX_STRIP_SELECT becomes WM_MIX_SELECT_CHANNEL; the other registered id,
    // WM_MIX_STRIP_VALUE, becomes WM_MIX_STRIP_SWITCH.
    m_mainView->PostMessage(msg == WM_MIX_STRIP_SELECT ? WM_MIX_SELECT_CHANNEL : WM_MIX_STRIP_SWITCH,
                            wParam, lParam);
}

void CMixInPutCom::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, ResourceStore::Instance().Bitmap(993));
    // A highlight above 16 leaves only the background with no labels at all.
    if (m_nHighlight > CRouteMixCom::kRows) {
        return;
    }
    const bool chinese = g_bChinese != 0;
    painter.setFont(chinese ? g_fontBold16 : g_fontText15);
    for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
        painter.setPen(k == m_nHighlight ? kLabelRed : kLabelGrey);
        // Row k takes name k - 1, because the rows count from 1.
        painter.drawText(LabelRect(k), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromUtf8(Tr(kMixSourceNames[static_cast<std::size_t>(k - 1)])));
    }
}
