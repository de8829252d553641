#pragma once

#include "core/convert/ConvertedItem.h"

#include <QByteArrayView>
#include <QStringView>
#include <optional>
#include <utility>

namespace mw::convert {

// Trigger and replacement of one AutoHotKey line, or nothing when the line is not a single-line
// auto-replace hotstring: it must begin with "::" and must not end with "::" (so directives,
// comments, indented lines, hotstrings with options and the openers of multi-line hotstrings are
// left out). The closing "::" is searched for from the second character after the opening one,
// so a trigger is never empty and may itself begin with a colon. Everything after the closing
// "::" is the replacement, unchanged. A line without a closing "::" gives nothing.
std::optional<std::pair<QString, QString>> splitHotstring(QStringView line);

// The items of an AutoHotKey script. A script that is valid UTF-8 (with or without a byte order
// mark) is read as UTF-8, any other as Windows-1252. `skipped`, when given, receives the number
// of hotstrings left out for want of a trigger ("::::text").
ItemList ahkItems(QByteArrayView bytes, qsizetype* skipped = nullptr);

} // namespace mw::convert
