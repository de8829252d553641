#pragma once

#include <QString>
#include <QStringView>

namespace mw::text {

// `text` without the leading and trailing characters whose code is 32 or less (blanks, tabs,
// line breaks and the other control characters). Characters inside are kept.
QString trimText(QStringView text);

} // namespace mw::text
