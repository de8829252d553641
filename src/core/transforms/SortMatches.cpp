#include "core/transforms/SortMatches.h"

#include "core/yaml/YamlLoader.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/text/Lines.h"
#include "core/text/Trim.h"
#include "core/yaml/YamlQuote.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace mw::transforms {

namespace {

struct Kind {
    QStringView start;
    int SortSettings::*position;
};

// In the order in which the indent width is looked for.
const std::array<Kind, 4> kKinds = {{{u"- trigger: ", &SortSettings::basic},
                                     {u"- regex: ", &SortSettings::regex},
                                     {u"- triggers: ", &SortSettings::multi},
                                     {u"- {trigger: ", &SortSettings::single}}};

struct Piece {
    QString text;
    QString key;
    int kind = -1; // index into kKinds; -1 for text before the first match
};

QString withoutQuotes(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (c != u'"' && c != u'\'')
            result.append(c);
    return result;
}

// The kind whose start string begins `line` after its blanks, among the chosen kinds.
int kindAtLineStart(QStringView line, const std::array<bool, 4>& chosen) {
    qsizetype first = 0;
    while (first < line.size() && (line[first] == u' ' || line[first] == u'\t'))
        ++first;
    const QStringView rest = line.mid(first);
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (chosen[k] && rest.startsWith(kKinds[k].start))
            return static_cast<int>(k);
    return -1;
}

int indentWidth(const QStringList& lines) {
    for (const QString& line : lines)
        for (const Kind& kind : kKinds) {
            const qsizetype at = line.indexOf(kind.start);
            if (at >= 0)
                return static_cast<int>(at);
        }
    return 0;
}

} // namespace

SortSettings SortSettings::fromIni(const settings::IniFile& ini) {
    namespace k = settings::Keys;
    return {ini.readBool(k::SortTypes), ini.readInt(k::SortSingle), ini.readInt(k::SortBasic),
            ini.readInt(k::SortMulti), ini.readInt(k::SortRegex)};
}

TransformResult sortMatches(QStringView text, const SortSettings& settings,
                            const QString& activeFolder, const QString& tabCaption) {
    const QStringList lines = text::splitLines(text);
    qsizetype matchesLine = -1;
    for (qsizetype i = 0; i < lines.size() && matchesLine < 0; ++i)
        if (lines[i].contains(u"matches:"))
            matchesLine = i;
    if (matchesLine < 0)
        return std::unexpected(noMatchesSection());
    const int width = indentWidth(lines);

    std::array<bool, 4> chosen{};
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const int position = settings.*(kKinds[k].position);
        chosen[k] = !settings.sortTypes || (position >= 0 && position <= 3);
    }

    // Cut before every match start; a piece is its lines, each followed by CR LF, trimmed.
    std::vector<Piece> pieces(1);
    QString current;
    auto finish = [&] {
        pieces.back().text = text::trimText(current);
        current.clear();
    };
    for (qsizetype i = matchesLine + 1; i < lines.size(); ++i) {
        const int kind = kindAtLineStart(lines[i], chosen);
        if (kind >= 0) {
            finish();
            pieces.push_back({});
            pieces.back().kind = kind;
        }
        current += lines[i];
        current += u"\r\n";
    }
    finish();
    std::erase_if(pieces, [](const Piece& piece) { return piece.text.isEmpty(); });

    for (Piece& piece : pieces) {
        if (piece.kind < 0) {
            piece.key = withoutQuotes(piece.text);
        } else if (!settings.sortTypes) {
            piece.key =
                withoutQuotes(QStringView(piece.text)
                                  .mid(kKinds[static_cast<std::size_t>(piece.kind)].start.size()));
        } else {
            const int position = settings.*(kKinds[static_cast<std::size_t>(piece.kind)].position);
            piece.key =
                QStringLiteral("_emt0") + QString::number(position) + withoutQuotes(piece.text);
        }
    }
    // Equal keys may come out in any order; a stable sort keeps them as they were.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    });

    const QString indent(width, u' ');
    const QStringList header = {
        QStringLiteral("# Matches section sorted from file:"),
        yaml::pathComment(QDir::toNativeSeparators(activeFolder + u'/' + tabCaption)),
        QStringLiteral("# After review update matches section in original file"),
        QStringLiteral("# PLEASE NOTE THE FOLLOWING:"),
        QStringLiteral("# Comments with # above a trigger sort with preceding trigger"),
        QStringLiteral("# Imports and global_vars sections may follow matches section"),
        QStringLiteral("---"),
        QStringLiteral("matches:"),
        QString()};
    QString out = header.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // The comment lines and the document start describe the copy; "matches:" begins the file.
    const qsizetype describingBytes =
        header.first(7).join(QStringLiteral("\r\n")).toUtf8().size() + 2;
    out.reserve(text.size() + static_cast<qsizetype>(pieces.size()) * (width + 4) + 512);
    for (const Piece& piece : pieces) {
        // The first line gets the indentation of the file's first match back; the others keep
        // their own (a piece's lines are already CR LF apart).
        if (piece.kind >= 0)
            out += indent;
        out += piece.text;
        out += QStringLiteral("\r\n\r\n");
    }
    QByteArray sorted = out.toUtf8();
    // The sort moves text, not nodes: an alias moved above its anchor (or the anchor on the
    // "matches:" line left behind) no longer loads. A text that loaded before must load after.
    if (const auto after = yaml::parseYaml(sorted); !after && yaml::parseYaml(text.toUtf8()))
        return std::unexpected(
            parserReport({QStringLiteral("YAML parser error on sorting file:"),
                          QDir::toNativeSeparators(activeFolder + u'/' + tabCaption),
                          QStringLiteral("Error message with line and column number:"),
                          after.error().message, QStringLiteral("---")},
                         QStringLiteral("YAML parser error encountered on sorting")));
    return TransformedText{std::move(sorted), describingBytes};
}

} // namespace mw::transforms
