// Times saving a large document in the window (the Save command after an edit: the write, the
// captions, the file list, the triggers tree) against the floor, writing the same bytes to the
// file atomically without a window. The two alternate round by round, so a change of the
// machine's load hits both; wall time and the main thread's CPU time are printed for each.
// Usage: save_bench SETTINGS_FILE FILE [ROUNDS]
#include "core/text/AtomicFile.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Timing {
    qint64 wall = 0;
    qint64 cpu = 0;
    qint64 bestWall = std::numeric_limits<qint64>::max();

    template <typename Work> bool add(Work&& work) {
        QElapsedTimer timer;
        const qint64 cpuStart = threadCpuNanoseconds();
        timer.start();
        const bool ok = work();
        const qint64 elapsed = timer.nsecsElapsed();
        wall += elapsed;
        bestWall = std::min(bestWall, elapsed);
        cpu += threadCpuNanoseconds() - cpuStart;
        return ok;
    }
    void print(const char* what, int rounds) const {
        std::printf("%-6s wall %7.1f ms (best %7.1f ms)  cpu %7.1f ms\n", what,
                    static_cast<double>(wall) / 1e6 / rounds, static_cast<double>(bestWall) / 1e6,
                    static_cast<double>(cpu) / 1e6 / rounds);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: save_bench SETTINGS_FILE FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = std::max(1, args.size() > 2 ? args[2].toInt() : 10);
    mw::gui::MainWindow::Options options;
    options.settingsFile = args[0];
    options.arguments = QStringList();
    mw::gui::MainWindow window(options);
    window.show();
    QApplication::processEvents();
    mw::gui::EditorView* document = window.documents().openFile(args[1]);
    if (document == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
        return 1;
    }
    QApplication::processEvents();
    QsciScintilla* editor = document->editor();
    const QByteArray bytes = editor->text().toUtf8();

    Timing write;
    Timing save;
    for (int i = 0; i < rounds; ++i) {
        if (!write.add(
                [&] { return mw::text::writeFileAtomic(document->fileName(), bytes).has_value(); }))
            return 1;
        // A typed character and its removal: the document is edited as before a real save.
        editor->insertAt(QStringLiteral(" "), 0, 0);
        editor->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 1L);
        editor->setModified(true);
        QApplication::processEvents(); // the edit shown before the save
        save.add([&] {
            window.commands().trigger(QStringLiteral("actSave"));
            QApplication::processEvents();
            return !document->isModified();
        });
    }
    std::printf("bytes=%lld rounds=%d\n", static_cast<long long>(bytes.size()), rounds);
    write.print("write", rounds);
    save.print("save", rounds);
    return 0;
}
