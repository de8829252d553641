/*
 * Turns YAML bytes, or the bytes of a file, into a YamlDocument or a LoadError, and gives the word
 * for each libyaml error class used in messages.
 */
#include "core/yaml/YamlLoader.h"

#include "core/yaml/YamlBuilder.h"

#include "core/text/FileRead.h"

namespace mw::yaml {

// Any value not listed gives "Unknown", and YAML_NO_ERROR gives an empty string.
QString errorClassWord(int yamlErrorType) {
    switch (yamlErrorType) {
    case YAML_NO_ERROR:
        return {};
    case YAML_MEMORY_ERROR:
        return QStringLiteral("Memory");
    case YAML_READER_ERROR:
        return QStringLiteral("Reader");
    case YAML_SCANNER_ERROR:
        return QStringLiteral("Scanner");
    case YAML_PARSER_ERROR:
        return QStringLiteral("Parser");
    case YAML_COMPOSER_ERROR:
        return QStringLiteral("Composer");
    case YAML_WRITER_ERROR:
        return QStringLiteral("Writer");
    case YAML_EMITTER_ERROR:
        return QStringLiteral("Emitter");
    default:
        return QStringLiteral("Unknown");
    }
}

std::expected<YamlDocument, LoadError> parseYaml(const QByteArray& bytes,
                                                 const ParseOptions& options) {
    // Empty input returns a rootless document before any size check or builder runs, so zero bytes
    // never fail.
    if (bytes.isEmpty())
        return YamlDocument();
    // Node texts are addressed with 32-bit offsets.
    if (static_cast<quint64>(bytes.size()) > 0xFFFFFFFFull)
        return std::unexpected(LoadError{QStringLiteral("File too large to load"), std::nullopt});
    // YamlBuilder does all the parsing over the whole byte array, including the marks and cancel
    // options.
    YamlBuilder builder(bytes, options);
    return builder.build();
}

std::expected<YamlDocument, LoadError> loadYamlFile(const QString& path) {
    const auto bytes = text::readFileBytes(path);
    // A read failure keeps the reader's message and has no position, since no text was parsed.
    if (!bytes)
        return std::unexpected(LoadError{bytes.error(), std::nullopt});
    // Uses default options, so no marks are kept and the parse cannot be cancelled.
    return parseYaml(*bytes);
}

} // namespace mw::yaml
