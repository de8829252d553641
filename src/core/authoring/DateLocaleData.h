#pragma once

#include <cstddef>

namespace mw::authoring::detail {

// One locale of the generated table: its tag as Espanso spells it ("de-DE") and its date names
// and formats, separated by U+001F, in UTF-8.
struct DateLocaleRecord {
    const char* tag;
    const char* fields;
};

// Sorted by tag (byte order).
extern const DateLocaleRecord kDateLocaleRecords[];
extern const std::size_t kDateLocaleRecordCount;

} // namespace mw::authoring::detail
