#pragma once

#include <QList>
#include <QStringView>
#include <optional>

namespace mw::update {

// A version as its numeric components, most significant first ("2.10.0" is {2, 10, 0}).
using Version = QList<int>;

// Reads "N.N.N.N": one to eight components of decimal digits (at most nine digits each), with
// blanks around the whole allowed. Anything else is not a version.
std::optional<Version> parseVersion(QStringView text);

// Compares by components as numbers, a missing component counting as 0 (so 2.1 equals 2.1.0.0
// and 2.10.0 is newer than 2.9.0): negative when `a` is older, 0 when equal, positive when newer.
int compareVersions(const Version& a, const Version& b);

} // namespace mw::update
