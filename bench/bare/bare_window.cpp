// The yardstick of bench/startup.sh: a bare Qt window of the main window's
// size, timed like `veltro --first-paint-exit` from main to its first whole frame,
// printing the same line ("first paint 12.3 ms, resident 4567 kB").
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

class BareWindow : public QWidget {
public:
    explicit BareWindow(Clock::time_point started) : m_started(started) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(44, 44, 44));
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
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    QApplication app(argc, argv);
    BareWindow window(started);
    window.resize(1282, 732);
    window.show();
    return app.exec();
}
