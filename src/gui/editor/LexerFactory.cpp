/*
 * Holds one process-wide lexer factory, initially espansoLexer. setLexerFactory replaces it and
 * createLexer calls it.
 */
#include "gui/editor/LexerFactory.h"

#include "core/lexing/Lexer.h"
#include "gui/editor/EspansoLexer.h"

namespace mw::gui {

namespace {

// The Espanso-aware lexers of core, each in its light or dark variant.
QsciLexer* espansoLexer(workspace::LexerKind kind, bool dark, QObject* parent) {
    // YAML is the default; None returns before any lexer is created.
    lexing::LexerKind coreKind = lexing::LexerKind::Yaml;
    switch (kind) {
    case workspace::LexerKind::None:
        return nullptr;
    case workspace::LexerKind::Yaml:
        break;
    case workspace::LexerKind::Batch:
        coreKind = lexing::LexerKind::Batch;
        break;
    case workspace::LexerKind::Markdown:
        coreKind = lexing::LexerKind::Markdown;
        break;
    case workspace::LexerKind::PowerShell:
        coreKind = lexing::LexerKind::PowerShell;
        break;
    }
    return new EspansoLexer(lexing::lexerFor(coreKind, dark), parent);
}

LexerFactory& installed() {
    // Being a function-local static, the factory is initialised on first use, so setLexerFactory
    // works whenever it is called.
    static LexerFactory factory = espansoLexer;
    return factory;
}

} // namespace

void setLexerFactory(LexerFactory factory) {
    installed() = std::move(factory);
}

QsciLexer* createLexer(workspace::LexerKind kind, bool dark, QObject* parent) {
    // An empty factory, such as one set with setLexerFactory({}), yields nullptr instead of
    // throwing std::bad_function_call.
    return installed() ? installed()(kind, dark, parent) : nullptr;
}

} // namespace mw::gui
