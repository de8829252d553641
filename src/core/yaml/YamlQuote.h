#pragma once

#include <QString>
#include <QStringView>

namespace mw::yaml {

// `value` between double quotes, escaped so that YAML reads exactly `value` back: quotes,
// backslashes, line breaks (also NEL, U+2028 and U+2029) and every character YAML does not take
// as printable. A lone surrogate, which no encoding can write, becomes U+FFFD.
QString doubleQuotedScalar(QStringView value);

// `text` as it may stand in a comment after "# ": what YAML reads as a line break (which would
// end the comment) and what it does not take as printable (which would make the file unreadable)
// are written as "\n", "\r", "\xHH" or "\uHHHH"; everything else, a tab included, stays as it is.
// A lone surrogate becomes U+FFFD.
QString commentText(QStringView text);

// The comment line "# " + `path`, the path shown as the user sees file names (kept bytes that
// are not UTF-8 as "\xHH") and kept on its one line by commentText.
QString pathComment(const QString& path);

} // namespace mw::yaml
