/*
 * Appends a build to a match file only after checking the result. The file is read with its
 * encoding, must be UTF-8, and must parse. addAtEndOfFile places the build using the file's own
 * line breaks. The new text must parse and hold exactly one more item in matches. Only then is it
 * written atomically, with the byte order mark put back if the file had one.
 */
#include "core/authoring/AppendBuild.h"

#include "core/authoring/TemplateEdits.h"
#include "core/model/MatchFile.h"
#include "core/text/AtomicFile.h"
#include "core/text/Lines.h"
#include "core/text/TextFile.h"
#include "core/yaml/YamlLoader.h"

namespace mw::authoring {

namespace {

// The number of items of the file's `matches` list, or the parser's message.
std::expected<qsizetype, QString> matchCount(const QString& text) {
    auto document = yaml::parseYaml(text.toUtf8());
    if (!document)
        return std::unexpected(document.error().message);
    const yaml::YamlNode matches = model::matchesOf(*document);
    return matches.count();
}

} // namespace

std::expected<void, QString> appendBuildToFile(const QString& path, const QString& crlfBuild) {
    text::TextEncoding encoding = text::TextEncoding::Utf8;
    const auto read = text::readTextFile(path, &encoding);
    if (!read)
        return std::unexpected(read.error());
    if (encoding != text::TextEncoding::Utf8 && encoding != text::TextEncoding::Utf8Bom)
        return std::unexpected(
            QStringLiteral("The file is not UTF-8, which Espanso reads: nothing was added."));
    const QString& original = *read;
    const auto before = matchCount(original);
    if (!before)
        return std::unexpected(QStringLiteral("The file does not load: ") + before.error());

    text::LineBreak lineBreak = text::LineBreak::None;
    // This first split only detects the file's line break. A file with no line break at all gets
    // the platform's.
    text::splitLines(original, &lineBreak);
    if (lineBreak == text::LineBreak::None)
        lineBreak = text::platformLineBreak();
    const EndAppend append = addAtEndOfFile(original, text::splitLines(crlfBuild), lineBreak);
    // Everything after keptLength is replaced by the tail, so the file's ending can be rewritten
    // rather than only extended.
    const QString result = original.left(append.keptLength) + append.tail;

    const auto after = matchCount(result);
    if (!after)
        return std::unexpected(QStringLiteral("With the match added the file would not load: ") +
                               after.error());
    // A file with 3 matches must give 4 after the append. Any other count means the build did not
    // land inside the matches list.
    if (*after != *before + 1)
        return std::unexpected(
            QStringLiteral("With the match added the file would not hold it in its matches list "
                           "(the file needs a \"matches:\" list at its end): nothing was added."));

    QByteArray bytes = result.toUtf8();
    if (encoding == text::TextEncoding::Utf8Bom)
        bytes.prepend("\xEF\xBB\xBF");
    return text::writeFileAtomic(path, bytes);
}

} // namespace mw::authoring
