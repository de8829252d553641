#pragma once

#include <QString>

namespace mw::convert {

// A conversion that stopped: the error box's title and text (lines joined by CR LF). Failures
// without a title of their own (reading errors, unreadable files, invalid JSON) carry the
// application's title.
struct ConvertError {
    QString title;
    QString text;
};

inline QString applicationTitle() {
    return QStringLiteral("Matchwright");
}

} // namespace mw::convert
