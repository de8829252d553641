#pragma once

#include "core/convert/ConvertError.h"
#include "core/convert/ConvertedItem.h"

#include <QByteArrayView>
#include <expected>

namespace mw::convert {

// The items of a TextBlaze JSON export: one per element with a `shortcut` member of every array
// named `snippets`, at any depth, in document order ("$..snippets[*].shortcut"). The trigger is
// the shortcut's text, the replacement that of the same snippet's `text` and the label that of
// its `name`: a snippet lacking `text` or `name` gets empty values for them, never another
// snippet's. Texts: strings as they are, numbers in decimal, true and false as words, and an
// empty text for null, arrays and objects.
// Fails with the JSON reader's message for invalid JSON, or with the format error when the
// export holds no shortcut. `skipped`, when given, receives the number of snippets (objects in a
// `snippets` array) left out for want of a shortcut text.
std::expected<ItemList, ConvertError> textBlazeItems(QByteArrayView bytes,
                                                     qsizetype* skipped = nullptr);

} // namespace mw::convert
