/*
 * Prepares a transform's input and output: reads a file as UTF-8 bytes, tests it for a matches
 * key, and builds the failure and header values the transforms return.
 */
#include "core/transforms/TransformResult.h"

#include "core/model/MatchFile.h"
#include "core/text/FileRead.h"
#include "core/text/TextFile.h"
#include "core/yaml/YamlLoader.h"
#include "core/yaml/YamlQuote.h"

namespace mw::transforms {

std::expected<SourceFile, QString> readSourceFile(const QString& path) {
    auto bytes = text::readFileBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return sourceFileOf(path, std::move(*bytes));
}

SourceFile sourceFileOf(const QString& path, QByteArray bytes) {
    // The rewrites look at the text as UTF-8, as the YAML check and the match list read it: a
    // UTF-16 file (which has a byte order mark) is decoded by the editor's rules first.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        text::TextEncoding used = text::TextEncoding::Utf8;
        const QString decoded = text::decodeTextBytes(bytes, &used);
        // Only when the editor's decoding reports UTF-16 are the bytes replaced by its UTF-8;
        // otherwise the file's own bytes are kept as read.
        if (used == text::TextEncoding::Utf16LE || used == text::TextEncoding::Utf16BE)
            bytes = decoded.toUtf8();
    }
    return SourceFile{path, std::move(bytes)};
}

TransformFailure noMatchesSection() {
    return {TransformFailure::Kind::Message,
            QStringLiteral("No matches section"),
            QStringLiteral("No matches section found in current file"),
            {}};
}

bool mentionsMatchesKey(const QByteArray& bytes) {
    static constexpr QByteArrayView word = "matches";
    for (qsizetype at = bytes.indexOf(word); at >= 0; at = bytes.indexOf(word, at + 1)) {
        qsizetype next = at + word.size();
        // At the start of the text there is no quote before the word.
        const char before = at > 0 ? bytes[at - 1] : ' ';
        // A quoted key needs the same quote right after the word: for "\"matches\" :" next passes
        // the closing quote, then the blank, and finds ':'; a word opened by one quote kind and
        // closed by the other is skipped.
        if (before == '"' || before == '\'') {
            if (next >= bytes.size() || bytes[next] != before)
                continue;
            ++next;
        }
        while (next < bytes.size() && (bytes[next] == ' ' || bytes[next] == '\t'))
            ++next;
        if (next < bytes.size() && bytes[next] == ':')
            return true;
    }
    return false;
}

bool hasMatchesSection(const QByteArray& bytes) {
    // When the text holds the key the parse is skipped; otherwise a failed parse gives false.
    if (mentionsMatchesKey(bytes))
        return true;
    const auto doc = yaml::parseYaml(bytes);
    return doc && model::matchesKeyIndex(*doc) >= 0;
}

TransformFailure parserReport(const QStringList& entryLines, const QString& status) {
    return {TransformFailure::Kind::ParserReport,
            {},
            entryLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
            status};
}

QStringList headerLines(const QString& first, const QString& path, const QStringList& notes) {
    // The path line comes second, right after `first`, then one comment line per note.
    QStringList lines{first, yaml::pathComment(path)};
    for (const QString& note : notes)
        lines.append(QStringLiteral("# ") + note);
    return lines;
}

} // namespace mw::transforms
