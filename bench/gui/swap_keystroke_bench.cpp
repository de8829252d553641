// Types into a large match file while its swap copy is being written in the background, and
// reports how long each keystroke takes then (the key handled and the window repainted), beside
// the same keystrokes with no write running, the same in a bare editor widget, and the time
// taking the copy holds the window.
// Usage: swap_keystroke_bench SETTINGS_FILE SWAP_FOLDER FILE [ROUNDS]
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/recovery/SwapKeeper.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// One keystroke, the key handled and the window repainted: the wall time, and the time the
// window's thread spent on the CPU (what the other programs of a busy machine leave out).
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Timing keystroke(QsciScintilla* editor) {
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor, &press);
    QApplication::processEvents();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

void report(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%-44s none\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
    };
    std::printf("%-44s n=%-5zu median %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, ms.size(),
                at(0.5), at(0.99), ms.back());
}

void report(const std::string& what, const std::vector<Timing>& timings) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Timing& timing : timings) {
        wall.push_back(timing.wallMs);
        cpu.push_back(timing.cpuMs);
    }
    report((what + ", wall").c_str(), wall);
    report((what + ", window thread CPU").c_str(), cpu);
}

// The same keystrokes in a bare editor widget holding the same text: what the editor component
// itself costs in a document of this size, with none of the window's features.
std::vector<Timing> bareEditorKeystrokes(const QByteArray& text, int count) {
    QsciScintilla editor;
    editor.resize(900, 700);
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
    editor.show();
    editor.setFocus();
    editor.setCursorPosition(editor.lines() / 2, 0);
    QApplication::processEvents();
    std::vector<Timing> timings;
    for (int i = 0; i < count; ++i)
        timings.push_back(keystroke(&editor));
    return timings;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: swap_keystroke_bench SETTINGS_FILE SWAP_FOLDER FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = args.size() > 3 ? args[3].toInt() : 20;
    mw::gui::MainWindow::Options options;
    options.settingsFile = args[0];
    options.arguments = QStringList();
    options.swapFolder = args[1];
    mw::gui::MainWindow window(options);
    window.show();
    QApplication::processEvents();
    mw::gui::EditorView* document = window.documents().openFile(args[2]);
    if (document == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args[2]));
        return 1;
    }
    mw::gui::SwapKeeper& keeper = window.swapKeeper();
    // Copies only when asked for below.
    keeper.setTiming(mw::recovery::SwapTiming{true, 3600 * 1000, 3600 * 1000});
    QsciScintilla* editor = document->editor();
    editor->setFocus();
    editor->setCursorPosition(editor->lines() / 2, 0);
    QApplication::processEvents();
    std::printf("document: %ld bytes, %d lines\n",
                editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), editor->lines());

    std::vector<Timing> idle;
    std::vector<Timing> duringWrite;
    std::vector<double> copies;
    std::vector<double> writes;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 20; ++i)
            idle.push_back(keystroke(editor));
        QElapsedTimer write;
        write.start();
        keeper.takeCopy(document);
        copies.push_back(static_cast<double>(write.nsecsElapsed()) / 1e6);
        while (keeper.writing())
            duringWrite.push_back(keystroke(editor));
        writes.push_back(static_cast<double>(write.nsecsElapsed()) / 1e6);
    }
    report("keystroke, no write running", idle);
    report("keystroke while a copy is written", duringWrite);
    QFile file(args[2]);
    if (file.open(QIODevice::ReadOnly))
        report("keystroke in a bare editor widget", bareEditorKeystrokes(file.readAll(), 100));
    report("taking the copy (window thread)", copies);
    report("copy taken to written", writes);
    // The copy of this run goes, as at a clean exit.
    keeper.endSession();
    return 0;
}
