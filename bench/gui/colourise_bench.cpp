// Full-document styling of one big match file, side by side in one process: QScintilla's own
// QsciLexerYAML and the editor's YAML lexer adapter, each asked by SCI_COLOURISE over the whole
// document of an offscreen editor with folding on (styles, fold levels and, for ours, the line
// states the adapter resumes from). Times are the best of the runs in this thread's CPU time.
// Usage: colourise_bench FILE [RUNS]
#include "core/lexing/Lexer.h"
#include "gui/editor/EspansoLexer.h"

#include <QApplication>
#include <QFile>
#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The best of `runs` whole-document colourises of `editor`.
double colouriseMs(QsciScintilla& editor, int runs) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuMs();
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        best = std::min(best, cpuMs() - start);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: colourise_bench FILE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray utf8 = file.readAll();
    const double mb = static_cast<double>(utf8.size()) / 1e6;

    auto editorWith = [&utf8](QsciLexer* lexer) {
        auto* editor = new QsciScintilla;
        editor->setUtf8(true);
        editor->setLexer(lexer);
        editor->setFolding(QsciScintilla::BoxedTreeFoldStyle);
        editor->SendScintilla(QsciScintillaBase::SCI_SETTEXT, utf8.constData());
        return editor;
    };
    QsciLexerYAML peer;
    mw::gui::EspansoLexer ours(mw::lexing::lexerFor(mw::lexing::LexerKind::Yaml, false), nullptr);
    QsciScintilla* peerEditor = editorWith(&peer);
    QsciScintilla* ourEditor = editorWith(&ours);
    // Alternate the two so that both see the same machine load.
    double peerMs = 1e300;
    double ourMs = 1e300;
    for (int i = 0; i < runs; ++i) {
        peerMs = std::min(peerMs, colouriseMs(*peerEditor, 1));
        ourMs = std::min(ourMs, colouriseMs(*ourEditor, 1));
    }
    std::printf("%s: %.1f MB, %d lines, best of %d runs (thread CPU time)\n", argv[1], mb,
                ourEditor->lines(), runs);
    std::printf("%-52s %8.1f ms %7.1f MB/s\n", "QsciLexerYAML, SCI_COLOURISE whole document",
                peerMs, mb / (peerMs / 1e3));
    std::printf("%-52s %8.1f ms %7.1f MB/s\n", "ours (EspansoLexer), SCI_COLOURISE whole document",
                ourMs, mb / (ourMs / 1e3));
    std::printf("ours / QsciLexerYAML: %.2f x\n", peerMs / ourMs);
    delete peerEditor;
    delete ourEditor;
    return 0;
}
