// Loads and saves a 100,000-entry (or the given number) click list file through the real window
// (offscreen, with the fake platform's dialogs) and prints entries per second and peak memory.
// Targets: the load under 0.1 s and under 20 MB above the empty window.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Look.h"
#include "app/MainWindow.h"
#include "core/clicklist/ClickListFile.h"
#include "core/text/Text.h"
#include "platform/fake/FakePlatform.h"
#include "platform/posix/PosixFiles.h"

using namespace pressark;

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

template <class F>
double seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    // The number of entries: 100,000 unless given (pressark_bench_click_list_file 1000000).
    const int kEntries = argc > 1 ? std::atoi(argv[1]) : 100000;
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("pressark-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string source = (dir / "source.csv").string();
    const std::string copy = (dir / "copy.csv").string();
    platform::posix::PosixFiles files;
    // The file is made by a child process, so its making does not count in the peak memory.
    if (const pid_t maker = ::fork(); maker == 0) {
        const char* types[] = {"Single left click", "Single right click", "Double left click",
                               "Double right click"};
        std::vector<clicklist::EntryTexts> entries;
        entries.reserve(static_cast<std::size_t>(kEntries));
        for (int i = 0; i < kEntries; ++i)
            entries.push_back({std::to_string(i % 1920), std::to_string(i % 1080), types[i % 4],
                               std::to_string(i % 5000)});
        files.replaceFile(source, text::joinLines(clicklist::writeClickList(3, entries)));
        ::_exit(0);
    } else {
        ::waitpid(maker, nullptr, 0);
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app::applyLook(app);

    platform::FakePlatform fake;
    int result = 0;
    {
        Pressark core(fake.platform((dir / "pressark").string()));
        app::MainWindow window(core, fake);
        const Pressark::Attachment attached = core.attach(window.views());
        window.show();
        QApplication::processEvents();
        const double baseline = peakMegabytes();

        fake.fileAnswers.push_back(source);
        const double load = seconds([&] {
            window.widget<QPushButton>(view::ControlId::LoadButton)->click();
            QApplication::processEvents();  // the deferred scroll and the list's layout and paint
        });
        const double afterLoad = peakMegabytes();

        fake.fileAnswers.push_back(copy);
        const double save =
            seconds([&] { window.widget<QPushButton>(view::ControlId::SaveButton)->click(); });

        const bool same = files.loadLines(source) == files.loadLines(copy);
        std::printf("entries:            %d (%s)\n", window.core().clickList().count(),
                    same ? "saved copy identical" : "SAVED COPY DIFFERS");
        std::printf("load:               %.3f s, %.0f entries/s (target: under 0.1 s)\n", load,
                    kEntries / load);
        std::printf("save:               %.3f s, %.0f entries/s\n", save, kEntries / save);
        std::printf(
            "peak memory:        %.1f MB after the load, %.1f MB above the window "
            "(target: under 20 MB above)\n",
            afterLoad, afterLoad - baseline);
        std::printf("  of which the window before loading: %.1f MB\n", baseline);
        if (!same || window.core().clickList().count() != kEntries || !fake.boxes.empty())
            result = 1;
    }
    fs::remove_all(dir);
    return result;
}
