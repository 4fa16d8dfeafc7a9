// Benchmark main of the user-interface benchmarks: an offscreen QApplication
// with the program's start-up globals (paint threads, model defaults, texts,
// fonts), then
// every registered benchmark of bench/ui/.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "model/InitData.h"
#include "platform/core/TextTable.h"
#include "platform/qt/PaintThreads.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    LimitPaintThreads();
    Init_Data();
    RegisterProgramTexts();
    CreateProgramFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
