// Types into a large match file while its swap copy is being written in the background, and
// reports how long each keystroke takes then (the key handled and the window repainted), beside
// the same keystrokes with no write running, the same in a bare editor widget, and the time
// taking the copy holds the window.
// Usage: swap_keystroke_bench SETTINGS_FILE SWAP_FOLDER FILE [ROUNDS]
#include "KeystrokeTiming.h"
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

using mw::bench::keystroke;
using mw::bench::report;
using mw::bench::Timing;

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
