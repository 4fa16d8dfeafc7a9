#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/HelpCommand.h"
#include "app/ProgramFolder.h"
#include "app/RuntimeFolder.h"
#include "app/Veltro.h"
#include "app/VeltroView.h"
#include "device/LinkOptions.h"
#include "platform/qt/PaintThreads.h"

namespace {

// Resident memory in kB, from /proc.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The help files the help command opens, English then Chinese, one a line:
// 0 when both are there.
int PrintHelpPaths() {
    const std::string folder = ExecutableFolder();
    int rc = 0;
    for (const std::string_view name : {kHelpFileEn, kHelpFileCh}) {
        const std::string path = FindHelpFile(folder, name);
        std::printf("%s\n", path.c_str());
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
            std::fprintf(stderr, "veltro: help file %.*s not found\n", static_cast<int>(name.size()),
                         name.data());
            rc = 1;
        }
    }
    return rc;
}

// Every layout is in pixels at 96 DPI: the scale is pinned to 1 before Qt
// reads the screen.
void PinPixelScale() {
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

// The words neither the links nor Qt (which has taken its own out of argv
// by now) nor the program know: said, and passed by.
void SayUnknownWords(int argc, char** argv) {
    LinkOptions links;  // only to tell the link options and their values apart
    std::string error;
    const std::vector<std::string> rest =
        links.ApplyArguments({argv + std::min(argc, 1), argv + argc}, error);
    for (const std::string& word : CommandLine::UnknownWords(rest)) {
        std::fprintf(stderr,
                     "veltro: unknown option %s, ignored (veltro --help lists the options)\n",
                     word.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine command = CommandLine::Parse(args);
    if (command.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (command.version) {
        std::printf("veltro %s\n", VELTRO_VERSION);
        return 0;
    }
    if (command.helpPath) {
        return PrintHelpPaths();
    }
    if (command.server != CommandLine::Server::None) {
        std::printf("veltro: there is no server to %s on this system; nothing was changed.\n",
                    command.server == CommandLine::Server::Register ? "register" : "unregister");
        return 0;
    }
    LinkOptions& options = TheLinkOptions();
    options.ApplyEnvironment();
    std::string error;
    options.ApplyArguments(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "veltro: %s\n", error.c_str());
        return 2;
    }

    // Before Qt looks for it, and before the link claims a device path.
    SetRuntimeFolderWhenUnset();
    PinPixelScale();
    QApplication app(argc, argv);
    SayUnknownWords(argc, argv);
    if (!theApp.InitInstance(error)) {
        std::fprintf(stderr, "veltro: cannot start: %s\n", error.c_str());
        theApp.ExitInstance();
        return 1;
    }
    // The first frame fills fresh memory, where the pool's threads share
    // the work; every later paint has one of them.
    QObject::connect(theApp.MainView(), &CVeltroView::firstPainted, &app, &LimitPaintThreads,
                     Qt::SingleShotConnection);
    if (command.firstPaintExit) {
        // The view paints before its children: the frame is whole only once
        // the paint pass it belongs to has returned to the event loop.
        QObject::connect(theApp.MainView(), &CVeltroView::firstPainted, [&] {
            QTimer::singleShot(0, &app, [&] {
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - started)
                                      .count();
                const QWidgetList widgets = QApplication::allWidgets();
                const auto shown = std::count_if(widgets.begin(), widgets.end(),
                                                 [](const QWidget* w) { return w->isVisible(); });
                std::printf("first paint %.1f ms, resident %ld kB, widgets %lld shown of %lld\n", ms,
                            ResidentKilobytes(), static_cast<long long>(shown),
                            static_cast<long long>(widgets.size()));
                std::fflush(stdout);
                QApplication::quit();
            });
        });
    }
    const int rc = app.exec();
    theApp.ExitInstance();
    return rc;
}
