#pragma once

#include <QWidget>

#include <array>
#include <span>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

class CBitButton;

// The output page's curve selector: a column of twelve toggle buttons, CH1
// to CH12. A checked button sets g_bShowCurve[k], and the response graph
// draws output k's curve behind the current output's. 46 x 222 pixels.
//
// The selector takes its own buttons' commands (their ids recur on the page's
// other children and on the view) and reports each flip to its owner
// (curveToggled); Enter and Esc pass it by, and nothing closes or hides it.
class CChangnal_Line : public QWidget {
    Q_OBJECT

public:
    static constexpr int kOutputs = 12;
    // The button of output k (0-based).
    static constexpr std::array<int, kOutputs> kButtonIds = {2839, 2840, 2819, 2820, 2821, 2822,
                                                             2823, 2824, 2825, 2826, 2827, 2828};

    // The images, for the start-up check.
    static std::span<const ArtNeed> Art();

    explicit CChangnal_Line(QWidget* parent = nullptr);
    ~CChangnal_Line() override;

    // Output k's button: its flag and check mark flip, then curveToggled(k).
    void OnCurveButton(int k);

    CBitButton& CurveButton(int k) const { return *m_buttons.at(static_cast<std::size_t>(k)); }

signals:
    // Output k's curve came or went (g_bShowCurve[k] says which).
    void curveToggled(int k);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MessageReceiver m_receiver;  // the buttons' commands; before them
    std::array<CBitButton*, kOutputs> m_buttons{};
};
