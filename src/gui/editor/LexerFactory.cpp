#include "gui/editor/LexerFactory.h"

#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexermarkdown.h>
#include <Qsci/qscilexeryaml.h>

namespace mw::gui {

namespace {

// Until the Espanso-aware lexers are installed, QScintilla's own lexers colour the documents.
QsciLexer* stockLexer(workspace::LexerKind kind, bool dark, QObject* parent) {
    QsciLexer* lexer = nullptr;
    switch (kind) {
    case workspace::LexerKind::Yaml:
        lexer = new QsciLexerYAML(parent);
        break;
    case workspace::LexerKind::Batch:
    case workspace::LexerKind::PowerShell:
        lexer = new QsciLexerBatch(parent);
        break;
    case workspace::LexerKind::Markdown:
        lexer = new QsciLexerMarkdown(parent);
        break;
    case workspace::LexerKind::None:
        return nullptr;
    }
    if (dark) {
        lexer->setDefaultPaper(QColor(0x1E, 0x1E, 0x1E));
        lexer->setPaper(QColor(0x1E, 0x1E, 0x1E), -1);
        lexer->setDefaultColor(QColor(0xDC, 0xDC, 0xDC));
        // The stock colours are made for white paper: keep their hues, raise their lightness.
        for (int style = 0; style < 128; ++style) {
            if (lexer->description(style).isEmpty())
                continue;
            const QColor colour = lexer->color(style);
            if (colour.lightness() < 150)
                lexer->setColor(QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), 170),
                                style);
        }
    }
    return lexer;
}

LexerFactory& installed() {
    static LexerFactory factory = stockLexer;
    return factory;
}

} // namespace

void setLexerFactory(LexerFactory factory) {
    installed() = std::move(factory);
}

QsciLexer* createLexer(workspace::LexerKind kind, bool dark, QObject* parent) {
    return installed() ? installed()(kind, dark, parent) : nullptr;
}

} // namespace mw::gui
