#pragma once

#include "core/transforms/TransformResult.h"

#include <QString>
#include <QStringList>

namespace mw::test {

// The lines of a transform's text after its first `headerLines` lines, joined with "\n" (the
// tables below read better that way); the failure's text when there is no result.
inline QString bodyAfter(const transforms::TransformResult& result, qsizetype headerLines) {
    if (!result)
        return QStringLiteral("FAILED: ") + result.error().text;
    QStringList lines = result->text().split(QStringLiteral("\r\n"));
    return lines.mid(headerLines).join(u'\n');
}

inline transforms::SourceFile source(const char* text) {
    return {QStringLiteral("/m/base.yml"), QByteArray(text)};
}

} // namespace mw::test
