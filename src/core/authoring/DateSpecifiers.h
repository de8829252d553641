#pragma once

#include <QString>
#include <vector>

namespace mw::authoring {

// One entry of the date and time string builder's lists: the text shown and the specifier it
// inserts.
struct DateSpecifierEntry {
    QString caption;
    QString specifier;
};

const std::vector<DateSpecifierEntry>& dateSpecifierEntries();
const std::vector<DateSpecifierEntry>& timeSpecifierEntries();

} // namespace mw::authoring
