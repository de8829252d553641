#pragma once

#include <QString>
#include <QStringList>

namespace mw::convert {

// The converted match items of one conversion, in source order until the finishing steps
// reorder them. Each item is the text of one match as it will stand in the result, its lines
// joined by CR LF, without a final line break.
using ItemList = QStringList;

// The item for one snippet: the trigger line, the replace line and, when `label` is not empty,
// the label line. Each value is written as a double-quoted YAML scalar that loads back as the
// source's text: quotes, backslashes, line breaks and other control characters are escaped.
QString matchItem(const QString& trigger, const QString& replacement, const QString& label = {});

} // namespace mw::convert
