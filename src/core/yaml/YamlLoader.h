#pragma once

#include "core/yaml/YamlDocument.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <expected>
#include <optional>

namespace mw::yaml {

// Deepest nesting of collections a document may have; deeper input is refused rather than
// built, so no input can exhaust the stack or the clock (Espanso's own reader stops there too).
inline constexpr int kMaxNestingDepth = 128;

// Why a file could not be loaded. `message` is the user-facing text: positional failures read
// "(line:column) text" with the line from 1 and the column from 0.
struct LoadError {
    QString message;
    std::optional<Mark> position; // line and column from 0, when the failure has one
};

struct ParseOptions {
    // Record where every node starts (YamlNode::mark), for readers that point at lines.
    bool keepMarks = false;
    // Checked while parsing; once it is set the parse stops with kCancelledMessage. Lets a
    // newer text cancel the parse of an older one.
    const std::atomic<bool>* cancel = nullptr;
};

// The message of a parse stopped through ParseOptions::cancel.
inline constexpr const char* kCancelledMessage = "Cancelled";

// Parses the first YAML document of `bytes` (UTF-8, or UTF-16 with a byte-order mark). Zero
// bytes give an empty document (no root), not an error.
std::expected<YamlDocument, LoadError> parseYaml(const QByteArray& bytes,
                                                 const ParseOptions& options = {});

// Reads the file at `path` (text::readFileBytes: a regular file within the size limit) and
// parses it; a file that cannot be read fails with that reader's message.
std::expected<YamlDocument, LoadError> loadYamlFile(const QString& path);

// The word for a libyaml error class, as it appears in messages ("Scanner", "Parser", ...).
QString errorClassWord(int yamlErrorType);

} // namespace mw::yaml
