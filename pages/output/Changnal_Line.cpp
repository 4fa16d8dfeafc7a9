#include "pages/output/Changnal_Line.h"

#include <QPainter>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "model/ModelGlobals.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Template 967's units: 2 pixels across and 1.875 down (base units 8 x 15),
// which stacks the buttons 17 pixels apart, each of its image's 16.
const DialogUnits& Units() {
    static const DialogUnits units(8, 15, ArialFont(13));
    return units;
}

constexpr int kBackground = 968;
constexpr int kButtonX = 2;
constexpr int kFirstButtonY = 1;
constexpr int kButtonPitch = 9;

// Normal, hover and pressed faces of each output's button; a checked button
// shows the pressed face (the output's colour) in every state.
constexpr std::array<std::array<int, 3>, CChangnal_Line::kOutputs> kFaces = {{
    {969, 970, 971},
    {972, 973, 974},
    {975, 976, 977},
    {978, 979, 980},
    {981, 982, 983},
    {984, 985, 987},
    {988, 989, 986},
    {990, 991, 992},
    {1193, 1194, 1195},
    {1196, 1197, 1198},
    {1199, 1200, 1201},
    {1202, 1203, 1204},
}};

constexpr auto MakeArt() {
    std::array<ArtNeed, 1 + 3 * CChangnal_Line::kOutputs> art{};
    art[0] = {ResKind::Bitmap, kBackground, 46, 222};
    std::size_t i = 1;
    for (const auto& faces : kFaces) {
        for (int id : faces) {
            art[i++] = {ResKind::Bitmap, id, 34, 16};
        }
    }
    return art;
}
constexpr auto kArt = MakeArt();

}  // namespace

std::span<const ArtNeed> CChangnal_Line::Art() {
    return kArt;
}

CChangnal_Line::CChangnal_Line(QWidget* parent) : QWidget(parent) {
    resize(46, 222);
    for (int k = 0; k < kOutputs; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        auto* button = new CBitButton(&m_receiver, kButtonIds[i], this);
        button->move(Units().X(kButtonX), Units().Y(kFirstButtonY + kButtonPitch * k));
        const auto& f = kFaces[i];
        button->SetBitmaps(f[0], f[1], f[2], f[2], f[2], f[2]);
        m_buttons[i] = button;
    }
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t w, std::intptr_t) {
        for (int k = 0; k < kOutputs; ++k) {
            if (kButtonIds[static_cast<std::size_t>(k)] == static_cast<int>(w)) {
                OnCurveButton(k);
            }
        }
    });
}

CChangnal_Line::~CChangnal_Line() {
    // The buttons notify the receiver while they go; they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void CChangnal_Line::OnCurveButton(int k) {
    if (k < 0 || k >= kOutputs) {
        return;
    }
    const std::size_t i = static_cast<std::size_t>(k);
    const int shown = m_buttons[i]->GetCheck() ? 0 : 1;
    SetCurveShown(k, shown);
    m_buttons[i]->SetCheck(shown);
    emit curveToggled(k);
}

void CChangnal_Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, ResourceStore::Instance().Bitmap(kBackground));
}
