#pragma once

#include <QString>
#include <QStringList>

namespace mw::convert {

// The converted match items of one conversion, in source order until the finishing steps
// reorder them. Each item is the text of one match as it will stand in the result, its lines
// joined by CR LF, without a final line break.
using ItemList = QStringList;

// The item for one snippet: the trigger line, the replace line and, when `label` is not empty,
// the label line. The values go in exactly as given: nothing is escaped, so a quote, backslash
// or line break in a value is copied as it is and the user reviews the text before saving.
QString matchItem(const QString& trigger, const QString& replacement, const QString& label = {});

} // namespace mw::convert
