// The yardstick of bench/startup.sh: a bare Qt window of the main window's
// size, timed like `veltro --first-paint-exit` from main to its first whole frame,
// printing the same line ("first paint 12.3 ms, resident 4567 kB").
//
// With --text it also draws one line of text in the program's face, and with
// --widgets SHOWN TOTAL it holds that many plain child widgets, SHOWN of them
// shown, each filling its 36 x 18 box and drawing a two-digit number: what Qt
// itself costs for a window of that many widgets, none of them doing more.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// A child widget doing the least a control does: a fill and a short text.
class PlainBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(80, 90, 100));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("12"));
    }
};

class BareWindow : public QWidget {
public:
    BareWindow(Clock::time_point started, bool text) : m_started(started), m_text(text) {}

    void AddBoxes(int shown, int total) {
        for (int i = 0; i < total; ++i) {
            auto* box = new PlainBox(this);
            box->setGeometry(10 + (i % 30) * 40, 60 + (i / 30 % 30) * 22, 36, 18);
            box->setVisible(i < shown);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(44, 44, 44));
        if (m_text) {
            QFont font;
            font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
            font.setPixelSize(13);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(20, 40, QStringLiteral("Output 1  All Bypass"));
        }
        if (m_painted) {
            return;
        }
        m_painted = true;
        // Timed like the program: once the paint pass has returned to the
        // event loop.
        QTimer::singleShot(0, qApp, [this] {
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - m_started).count();
            std::printf("first paint %.1f ms, resident %ld kB\n", ms, ResidentKilobytes());
            std::fflush(stdout);
            QApplication::quit();
        });
    }

private:
    Clock::time_point m_started;
    bool m_text = false;
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    QApplication app(argc, argv);
    BareWindow window(started, args.contains(QStringLiteral("--text")));
    window.resize(1282, 732);
    if (const qsizetype at = args.indexOf(QStringLiteral("--widgets")); at >= 0 && at + 2 < args.size()) {
        window.AddBoxes(args[at + 1].toInt(), args[at + 2].toInt());
    }
    window.show();
    return app.exec();
}
