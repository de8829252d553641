// Types into the 11 MB match file with live validation on and reports how long each keystroke
// takes (the key handled and the window repainted): while typing goes on (no check started),
// and while a check of the document runs on its worker. Also reports how long a check takes and
// the memory the file costs over the empty window, once opened and checked.
// Usage: live_validation_bench SETTINGS_FILE SWAP_FOLDER FILE [ROUNDS]
#include "KeystrokeTiming.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/LiveValidation.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QThread>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <vector>

using mw::bench::report;

namespace {

// The process's resident and peak resident memory in MB (/proc/self/status).
std::pair<double, double> residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0;
    double peak = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const auto kb = [&line] {
                return line.simplified().split(' ').value(1).toDouble();
            };
            if (line.startsWith("VmRSS:"))
                rss = kb() / 1024;
            else if (line.startsWith("VmHWM:"))
                peak = kb() / 1024;
        }
    return {rss, peak};
}

// Runs the event loop until `done` or `limitMs` passes.
template <class Done> void waitFor(Done done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: live_validation_bench SETTINGS_FILE SWAP_FOLDER FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = args.size() > 3 ? args[3].toInt() : 10;
    mw::gui::MainWindow window({args[0], QStringList(), nullptr, {}, args[1]});
    window.show();
    waitFor([] { return false; }, 500);
    const auto [emptyRss, emptyPeak] = residentMb();

    auto* live = window.findChild<mw::gui::LiveValidation*>();
    if (live == nullptr) {
        std::fprintf(stderr, "no live validation in the window\n");
        return 1;
    }
    int checks = 0;
    QObject::connect(live, &mw::gui::LiveValidation::findingsChanged, [&checks] { ++checks; });

    QElapsedTimer opening;
    opening.start();
    mw::gui::EditorView* document = window.documents().openFile(args[2]);
    if (document == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args[2]));
        return 1;
    }
    QsciScintilla* editor = document->editor();
    editor->setFocus();
    editor->setCursorPosition(editor->lines() / 2, 4);
    // The first check runs after the opening's pause.
    live->checkNow(document);
    waitFor([&checks] { return checks > 0; }, 60000);
    const double openedMs = static_cast<double>(opening.elapsed());
    waitFor([] { return false; }, 500);
    const auto [openRss, openPeak] = residentMb();
    std::printf("document: %ld bytes, %d lines, %zu findings; opened and checked in %.0f ms\n",
                editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), editor->lines(),
                live->findingsOf(document).size(), openedMs);

    std::vector<double> typing;
    std::vector<double> duringCheck;
    std::vector<double> checkMs;
    for (int round = 0; round < rounds; ++round) {
        // A burst of typing: each key restarts the pause, so no check starts.
        for (int i = 0; i < 20; ++i)
            typing.push_back(mw::bench::keystroke(editor).wallMs);
        // The pause: a check starts on its worker; keep typing until its findings are in.
        waitFor([] { return false; }, mw::gui::LiveValidation::kPauseMs + 20);
        const int before = checks;
        QElapsedTimer check;
        check.start();
        while (checks == before && check.elapsed() < 30000) {
            duringCheck.push_back(mw::bench::keystroke(editor).wallMs);
            QThread::msleep(20); // a fast typist: 50 keys a second
        }
        checkMs.push_back(static_cast<double>(check.elapsed()));
    }
    report("keystroke while typing (no check)", typing);
    report("keystroke while a check runs", duringCheck);
    report("check (pause over to findings shown)", checkMs);
    const auto [endRss, endPeak] = residentMb();
    std::printf("memory: empty window %.0f MB; with the file, checked %.0f MB (+%.0f MB); "
                "after typing %.0f MB; peak %.0f MB\n",
                emptyRss, openRss, openRss - emptyRss, endRss, std::max(openPeak, endPeak));
    // Leave the file unmodified so that closing asks nothing.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    return 0;
}
