#pragma once

#include <QString>
#include <QStringView>

namespace mw::yaml {

// `value` between double quotes, escaped so that YAML reads exactly `value` back: quotes,
// backslashes, line breaks (also NEL, U+2028 and U+2029) and every character YAML does not take
// as printable. A lone surrogate, which no encoding can write, becomes U+FFFD.
QString doubleQuotedScalar(QStringView value);

} // namespace mw::yaml
