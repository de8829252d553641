#pragma once

#include <QString>
#include <expected>

namespace mw::authoring {

// Adds `crlfBuild` (a build or template, lines ended by CR LF) to the match file at `path` the
// way "Add at end of file" does, in the file's own line breaks, and writes the file atomically.
// Refused, with the file untouched, when the file cannot be read, is not UTF-8, does not load,
// or would not load with the build added (or would not hold it among its matches): the message
// says why, with the parser's message.
std::expected<void, QString> appendBuildToFile(const QString& path, const QString& crlfBuild);

} // namespace mw::authoring
