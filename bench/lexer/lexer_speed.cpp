// Styling speed of the lexers on one big match file: full-document styling and fold levels in
// MB/s, the restyle after a keystroke in the middle, and the triggers list. With QScintilla,
// its own QsciLexerYAML styles and folds the same text offscreen in the same run, and our
// styling is also pushed into a Scintilla document the way the editor adapter does it.
#include "core/lexing/StyledDocument.h"
#include "core/lexing/TriggerOutline.h"
#include "core/lexing/Utf8Styling.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#ifdef LEXER_BENCH_QSCINTILLA
#include <QApplication>
#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciscintilla.h>
#endif

using namespace mw::lexing;

namespace {

// This thread's CPU time in milliseconds: the machine is shared, and CPU time leaves out the
// time spent waiting for a core.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The best of `runs` timings of `work`, in milliseconds of CPU time.
double bestMs(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuMs();
        work();
        best = std::min(best, cpuMs() - start);
    }
    return best;
}

void report(const char* what, double ms, qsizetype bytes) {
    std::printf("%-58s %9.2f ms  %8.1f MB/s\n", what, ms,
                static_cast<double>(bytes) / 1e6 / (ms / 1e3));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lexer_speed FILE.yml [runs]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray utf8 = file.readAll();
    const QString text = QString::fromUtf8(utf8);
    const qsizetype bytes = utf8.size();
    std::printf("%s: %.1f MB, %lld lines, best of %d runs\n", argv[1],
                static_cast<double>(bytes) / 1e6, static_cast<long long>(text.count(u'\n') + 1),
                runs);

    const Lexer& yaml = lexerFor(LexerKind::Yaml, false);
    std::size_t sink = 0;
    report("ours: styles + fold levels, UTF-16 text",
           bestMs(runs, [&] { sink += styleText(yaml, text).lines.size(); }), bytes);
    report("ours: styles + fold levels, UTF-8 bytes (adapter input)",
           bestMs(runs, [&] { sink += styleUtf8(yaml, utf8).styles.size(); }), bytes);

    std::vector<MatchBlock> blocks;
    const double outlineMs = bestMs(runs, [&] {
        sink += buildTriggerOutline(QStringView(text), TriggerSort::PerFile).nodes.size();
    });
    blocks = findMatchBlocks(text);
    std::printf("%-58s %9.2f ms  (%zu matches)\n", "ours: triggers list, file order", outlineMs,
                blocks.size());
    std::printf("%-58s %9.2f ms\n", "ours: triggers list, sorted by name", bestMs(runs, [&] {
                    sink +=
                        buildTriggerOutline(QStringView(text), TriggerSort::ByName).nodes.size();
                }));

    // Keystrokes in the middle: type a letter into a replacement and take it back, then a quote
    // that opens a string (its restyle runs until the next quote closes it).
    StyledDocument document(yaml, text);
    const int middle = document.lineCount() / 2;
    qsizetype at = document.lineStart(middle);
    const qsizetype lineEnd = document.lineStart(middle + 1);
    while (at < lineEnd && document.text()[at] == u' ')
        ++at;
    const int strokes = 200;
    double worst = 0;
    const double totalStart = cpuMs();
    for (int k = 0; k < strokes; ++k) {
        const double oneStart = cpuMs();
        if (k % 2 == 0)
            document.replace(at + 1, 0, QStringLiteral("x"));
        else
            document.replace(at + 1, 1, {});
        worst = std::max(worst, cpuMs() - oneStart);
    }
    std::printf("%-58s %9.3f ms  (worst %.3f ms, %d keystrokes)\n",
                "ours: keystroke in the middle, edit + restyle, mean",
                (cpuMs() - totalStart) / strokes, worst, strokes);
    // What an editor adapter does on a keystroke (the editor keeps the text): restyle the
    // edited line from the state carried into it, in UTF-8 bytes.
    {
        const qsizetype from = document.lineStart(middle);
        const QByteArray line =
            QStringView(document.text()).mid(from, document.lineStart(middle + 1) - from).toUtf8();
        const LineStart carried{document.lines()[static_cast<std::size_t>(middle) - 1].endState,
                                false};
        const int repeats = 1000;
        const double restyleStart = cpuMs();
        for (int k = 0; k < repeats; ++k)
            sink += styleUtf8(yaml, line, carried, false).styles.size();
        std::printf("%-58s %9.4f ms\n", "ours: adapter restyle of the edited line (UTF-8)",
                    (cpuMs() - restyleStart) / repeats);
    }
    const double quoteStart = cpuMs();
    const auto restyled = document.replace(at, 0, QStringLiteral(" \""));
    std::printf("%-58s %9.3f ms  (%d lines restyled)\n", "ours: keystroke opening a string",
                cpuMs() - quoteStart, restyled.lastLine - restyled.firstLine + 1);

#ifdef LEXER_BENCH_QSCINTILLA
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        QsciScintilla editor;
        editor.setUtf8(true);
        QsciLexerYAML lexer;
        editor.setLexer(&lexer);
        editor.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        editor.SendScintilla(QsciScintilla::SCI_SETTEXT, utf8.constData());
        report("QsciLexerYAML: SCI_COLOURISE whole document (style + fold)",
               bestMs(runs,
                      [&] {
                          editor.SendScintilla(QsciScintilla::SCI_STARTSTYLING, 0L, 0L);
                          editor.SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
                      }),
               bytes);
    }
    {
        // Our styling as the adapter applies it: one SCI_SETSTYLINGEX and the fold levels.
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.SendScintilla(QsciScintilla::SCI_SETTEXT, utf8.constData());
        report("ours into Scintilla: styleUtf8 + SETSTYLINGEX + SETFOLDLEVEL",
               bestMs(runs,
                      [&] {
                          const Utf8Styling styling = styleUtf8(yaml, utf8);
                          editor.SendScintilla(QsciScintilla::SCI_STARTSTYLING, 0L, 0L);
                          editor.SendScintilla(QsciScintilla::SCI_SETSTYLINGEX,
                                               static_cast<unsigned long>(styling.styles.size()),
                                               styling.styles.constData());
                          for (std::size_t line = 0; line < styling.lines.size(); ++line)
                              editor.SendScintilla(
                                  QsciScintilla::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line),
                                  static_cast<long>(styling.lines[line].foldLevel));
                      }),
               bytes);
    }
    {
        // Where the adapter's time goes: the fold levels alone, one call per line.
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.SendScintilla(QsciScintilla::SCI_SETTEXT, utf8.constData());
        const Utf8Styling styling = styleUtf8(yaml, utf8);
        report("  of which SCI_SETFOLDLEVEL for every line",
               bestMs(runs,
                      [&] {
                          for (std::size_t line = 0; line < styling.lines.size(); ++line)
                              editor.SendScintilla(
                                  QsciScintilla::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line),
                                  static_cast<long>(styling.lines[line].foldLevel));
                      }),
               bytes);
    }
#else
    std::printf("QScintilla not found: QsciLexerYAML not measured\n");
#endif
    return sink == 0 ? 1 : 0;
}
