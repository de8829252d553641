#pragma once

#include "core/convert/ConvertError.h"
#include "core/convert/ConvertedItem.h"

#include <QByteArrayView>
#include <QStringView>
#include <expected>

namespace mw::convert {

// The text between the first `start` in `line` and the next `end`, which is searched for from
// the second character of the value on (so an empty value gives an empty text, as does a missing
// delimiter).
QString delimitedValue(QStringView line, QStringView start, QStringView end);

// The items of an aBreevy8 BVY export, read by plain text search, not as XML: every snippet
// starts at the record marker `><a a="`, and its attributes a, d and e give trigger, label and
// replacement, copied as they stand (entities are not decoded). A snippet without a label gives
// an item that begins with a line break, so an empty line stands above it in the result. Every
// line of the file after the first that holds no record marker (a value's raw line break, say)
// is a record of its own. The first line must begin with "<aBreevy8 "; otherwise, and for an
// empty file, the format error. `skipped`, when given, receives the number of snippets left out
// for an empty trigger (records that begin with the marker; other lines are no snippets).
std::expected<ItemList, ConvertError> abreevy8Items(QByteArrayView bytes,
                                                    qsizetype* skipped = nullptr);

} // namespace mw::convert
