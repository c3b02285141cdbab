// The schedule editor with a task list of 10,000 entries: opening it until the list is drawn,
// scrolling through it a page at a time, leaving the event (which stores the list) and sorting
// it; beside them the engine alone reading the same list, as the reference.
//
// Run through scripts/measure-editor.sh (offscreen Qt, release build).

#include "ShellLauncher.h"
#include "TaskRows.h"
#include "uBigIni.h"
#include "uDLGSettings.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr int kEntries = 10000;

// A configuration file whose DAILY list holds kEntries paths of mixed letter case.
std::string WriteLargeConfig(const QString& folder) {
    const std::string path = QDir(folder).filePath(QStringLiteral("Zelk.cfg")).toStdString();
    std::ofstream out(path, std::ios::binary);
    out << "[Scheduler]\r\nEnabled=1\r\n\r\n[DAILY]\r\nCount=" << kEntries << "\r\n";
    for (int index = 1; index <= kEntries; ++index) {
        out << index << "=/home/me/" << (index % 3 == 0 ? "Tasks" : "tasks") << "/group-"
            << (index * 7919) % 97 << "/Task-" << (index * 104729) % 100003 << ".sh\r\n";
    }
    out << "\r\n";
    return path;
}

struct Scratch {
    QTemporaryDir folder;
    std::string config = WriteLargeConfig(folder.path());
};

Scratch& Shared() {
    static Scratch scratch;
    return scratch;
}

// Paints the rows in view, as the screen would get them.
void DrawList(TfrmDLGSettings& form) {
    QWidget* view = form.lbTasks->viewport();
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_EngineReadsTheList(benchmark::State& state) {
    for (auto _ : state) {
        TBigIniFile ini(Shared().config);
        TStringList rows;
        ini.ReadNumberedList("DAILY", rows, "");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_EngineReadsTheList)->Unit(benchmark::kMillisecond);

void BM_EditorOpensAndDrawsTheList(benchmark::State& state) {
    for (auto _ : state) {
        TfrmDLGSettings form(Shared().config, DesktopShell());
        form.show();
        DrawList(form);
        if (form.lbTasks->count() != kEntries)
            state.SkipWithError("the list was not loaded whole");
    }
}
BENCHMARK(BM_EditorOpensAndDrawsTheList)->Unit(benchmark::kMillisecond);

// One iteration scrolls from the top to the bottom, a page at a time, drawing every page.
void BM_EditorScrollsToTheEnd(benchmark::State& state) {
    TfrmDLGSettings form(Shared().config, DesktopShell());
    form.show();
    QScrollBar* bar = form.lbTasks->verticalScrollBar();
    std::int64_t pages = 0;
    for (auto _ : state) {
        bar->setValue(0);
        DrawList(form);
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            DrawList(form);
            ++pages;
        }
    }
    const QRect last = form.lbTasks->visualItemRect(form.lbTasks->item(kEntries - 1));
    if (!form.lbTasks->viewport()->rect().intersects(last))
        state.SkipWithError("the last row did not come into view");
    state.counters["pages"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
    // Seconds per page drawn.
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EditorScrollsToTheEnd)->Unit(benchmark::kMillisecond);

// Leaving the event stores the (changed) list: 10,000 entries written and the file replaced.
void BM_EditorLeavesTheEventAndStoresTheList(benchmark::State& state) {
    TfrmDLGSettings form(Shared().config, DesktopShell());
    QTreeWidgetItem* newDay = form.tvSelector->topLevelItem(0)->child(0);
    QTreeWidgetItem* newWeek = form.tvSelector->topLevelItem(0)->child(1);
    for (auto _ : state) {
        state.PauseTiming();
        form.tvSelector->setCurrentItem(newDay);
        form.tvSelectorClick();
        // Swapping the first two rows makes the list differ from the stored one.
        form.lbTasks->setCurrentRow(1);
        form.btnMoveUpClick();
        form.tvSelector->setCurrentItem(newWeek);
        state.ResumeTiming();
        form.tvSelectorClick();
    }
}
BENCHMARK(BM_EditorLeavesTheEventAndStoresTheList)->Unit(benchmark::kMillisecond);

void BM_SortsTheListUnderTheLocale(benchmark::State& state) {
    TfrmDLGSettings form(Shared().config, DesktopShell());
    const TStringList stored = RowEntries(*form.lbTasks);
    for (auto _ : state) {
        state.PauseTiming();
        SetRows(*form.lbTasks, stored);
        state.ResumeTiming();
        SortRows(*form.lbTasks, CaseInsensitiveCollator());
    }
}
BENCHMARK(BM_SortsTheListUnderTheLocale)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
