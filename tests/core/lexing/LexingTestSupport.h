#pragma once

#include "core/lexing/Lexer.h"

#include <QString>
#include <QStringList>

namespace mw::test {

// The styled stretches of `text` as "piece=Style" joined by " | ", default text left out, so a
// table row reads like the line it checks.
inline QString describeStyles(const lexing::Lexer& lexer, const QString& text) {
    const lexing::Styling styling = lexing::styleText(lexer, text);
    QStringList parts;
    for (const lexing::StyleRun& run : lexing::toRuns(styling.styles)) {
        if (run.style == 0)
            continue;
        parts << text.mid(run.start, run.length) + u'=' +
                     lexer.info().styles[static_cast<std::size_t>(run.style)].name;
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace mw::test
