/*
 * Works out completions for a match file from the lines around the caret, without parsing the
 * whole file. completionAt reads the text before the caret and takes one of three cases: a
 * variable name after "{{", a value after "key: ", or a key. For values and keys, ancestorsOf
 * walks up at most kLookBack lines to build the chain of keys and sequence items that enclose the
 * caret. keysAt or valuesAt then map that chain onto the vocabulary's tables, while keysOfMapping
 * and valueInItem read downward from an item for keys already written or a sibling's value. offer
 * keeps the items that begin with the typed prefix, ignoring case.
 */
#include "core/authoring/EspansoCompletion.h"

#include "core/model/EspansoVocabulary.h"

#include <QRegularExpression>
#include <QSet>

namespace mw::authoring {

namespace {

using namespace model::espanso;

// How far up the structure of a position is looked for; matches are far shorter.
constexpr int kLookBack = 2000;

QString str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString unquoted(QString text) {
    return text.remove(u'"').remove(u'\'');
}

// One line as the completion reads it: its indentation, whether it starts a sequence item, and
// the key it holds (with the value after it).
struct Line {
    bool blank = true;
    int indent = 0;
    bool dash = false;
    int keyIndent = 0;
    QString key;
    QString value;
};

// Group 1 is the indentation, group 2 is "-" with its following spaces, and group 5 is a bare or
// quoted key whose colon is followed by whitespace or the line's end; group 6 is the rest.
// Example: "  - trigger: ':hi'" gives indent 2, dash, keyIndent 4, key "trigger" and value
// "':hi'". A quoted key keeps its quotes.
Line readLine(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^( *)(-( +|$))?(([^\\s:#'\"][^:#]*?|'[^']*'|\"[^\"]*\"):(?:\\s+|$))?(.*)$"));
    Line line;
    const QString trimmed = text.trimmed();
    // Empty lines and comment lines come back with blank set and every other field at its default,
    // and every caller skips them.
    if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
        return line;
    const QRegularExpressionMatch m = shape.match(text);
    line.blank = false;
    line.indent = static_cast<int>(m.capturedLength(1));
    line.dash = m.capturedLength(2) > 0;
    line.keyIndent = line.indent + static_cast<int>(m.capturedLength(2));
    line.key = m.captured(5);
    line.value = m.captured(6).trimmed();
    return line;
}

// One enclosing level of a position: a key whose block holds the position, or a sequence item
// holding it; keyIndent is the column of the key for a Key and the column of the item's keys for
// an Item.
struct Ancestor {
    enum Kind { Key, Item } kind;
    QString key; // for a key
    int line = 0;
    int keyIndent = 0; // for an item: where its keys stand
};

// The mappings and sequences a position at `indent` of line `from` lies in, innermost first.
// `itemStart`: the position follows "- " (a new sequence item at `dashIndent`).
std::vector<Ancestor> ancestorsOf(const CompletionInput& in, int from, int indent, bool itemStart,
                                  int dashIndent) {
    // A sibling item tells which list the position is in without walking past the whole list
    // (a file may hold thousands of matches).
    static const QSet<QString> matchFirstKeys = {
        QStringLiteral("trigger"), QStringLiteral("triggers"),  QStringLiteral("regex"),
        QStringLiteral("replace"), QStringLiteral("markdown"),  QStringLiteral("html"),
        QStringLiteral("form"),    QStringLiteral("image_path")};
    static const QSet<QString> variableFirstKeys = {QStringLiteral("name"), QStringLiteral("type")};
    std::vector<Ancestor> path;
    // Only a line further left than threshold can enclose the position; for a new item the dash's
    // column is the limit, because the key owning its sequence sits at or left of it.
    int threshold = itemStart ? dashIndent : indent;
    bool sequenceParent = itemStart; // the next ancestor is the key of a sequence
    for (int i = from - 1; i >= 0 && i >= from - kLookBack; --i) {
        const Line line = readLine(in.lineAt(i));
        if (line.blank)
            continue;
        // Here the last entry pushed is an item, and the walk looks for the key that owns that
        // item's sequence.
        if (sequenceParent) {
            // A sequence may stand at its key's own indentation ("matches:\n- trigger: ...").
            if (!line.dash && line.indent <= threshold && !line.key.isEmpty() &&
                line.value.isEmpty()) {
                path.push_back({Ancestor::Key, line.key, i, line.indent});
                threshold = line.indent;
                sequenceParent = false;
                if (threshold == 0)
                    break;
            } else if (line.dash && line.indent == threshold &&
                       (matchFirstKeys.contains(line.key) ||
                        variableFirstKeys.contains(line.key))) {
                const bool matches = matchFirstKeys.contains(line.key);
                path.push_back({Ancestor::Key,
                                matches ? QStringLiteral("matches") : QStringLiteral("vars"), i,
                                matches ? 0 : std::max(0, threshold - 2)});
                if (matches)
                    break;
                threshold = std::max(0, threshold - 2);
                sequenceParent = false;
            } else if (line.indent < threshold) {
                return path; // not inside a sequence of a key
            }
            continue;
        }
        // An enclosing item is a dash whose keys stand exactly at the threshold, with the position
        // being one of its keys, or any dash further left.
        if (line.dash && (line.keyIndent == threshold || line.indent < threshold)) {
            // A valueless key on the dash line owns a deeper mapping that holds the position. In
            // "- params:" followed by "    format", params (keyIndent 2) is pushed before its
            // item.
            if (line.keyIndent < threshold && !line.key.isEmpty() && line.value.isEmpty())
                path.push_back({Ancestor::Key, line.key, i, line.keyIndent});
            path.push_back({Ancestor::Item, QString(), i, line.keyIndent});
            threshold = line.indent;
            dashIndent = line.indent;
            sequenceParent = true;
            continue;
        }
        // A plain key further left encloses the position; a less indented line without a key means
        // the structure cannot be read, so the walk stops there.
        if (!line.dash && line.indent < threshold) {
            if (line.key.isEmpty())
                return path;
            path.push_back({Ancestor::Key, line.key, i, line.indent});
            threshold = line.indent;
            // A key at column 0 is top-level, and nothing above it can enclose it.
            if (threshold == 0)
                break;
        }
    }
    return path;
}

// The keys of the mapping whose keys stand at `keyIndent`, starting on line `first`.
QSet<QString> keysOfMapping(const CompletionInput& in, int first, int keyIndent, int skipLine) {
    // Reading starts at first, which for an item is its dash line, so the end test applies only
    // after it. The mapping ends at the first line left of its keys. skipLine is the caret's line,
    // so the key being typed is not counted as present.
    QSet<QString> keys;
    for (int i = first; i < in.lineCount && i < first + kLookBack; ++i) {
        const Line line = readLine(in.lineAt(i));
        if (line.blank)
            continue;
        if (i > first && (line.indent < keyIndent || (line.dash && line.indent <= keyIndent - 2 &&
                                                      line.keyIndent <= keyIndent)))
            break;
        if (line.keyIndent == keyIndent && i != skipLine && !line.key.isEmpty())
            keys.insert(line.key);
    }
    return keys;
}

// The value of `key` in the item starting on `itemLine` whose keys stand at `keyIndent`.
QString valueInItem(const CompletionInput& in, int itemLine, int keyIndent, const QString& key) {
    // The value is only found on lines at or right of the item's keys; when the key is absent
    // before the item ends, or within kLookBack lines, the result is empty.
    for (int i = itemLine; i < in.lineCount && i < itemLine + kLookBack; ++i) {
        const Line line = readLine(in.lineAt(i));
        if (line.blank)
            continue;
        if (i > itemLine && line.indent < keyIndent)
            break;
        if (line.keyIndent == keyIndent && line.key == key) {
            QString value = line.value;
            // A value starting with a quote loses its first and last characters, so "'(?P<x>\w+)'"
            // yields the bare pattern.
            if (value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\'')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// Keys already written in the mapping are left out so none is offered twice; the hint carries the
// version that introduced the key.
std::vector<CompletionItem> keyItems(std::span<const KeyInfo> keys, const QSet<QString>& present) {
    std::vector<CompletionItem> items;
    for (const KeyInfo& key : keys) {
        const QString name = str(key.name);
        if (!present.contains(name))
            items.push_back({name,
                             str(key.hint) + QStringLiteral(" (Espanso ") + str(key.since) + u')',
                             QStringLiteral(": ")});
    }
    return items;
}

bool isKey(const Ancestor& a, std::initializer_list<const char*> names) {
    if (a.kind != Ancestor::Key)
        return false;
    for (const char* name : names)
        if (a.key == QLatin1StringView(name))
            return true;
    return false;
}

// The variable item (under vars or global_vars) at path[at], if that is one.
bool isVariableItem(const std::vector<Ancestor>& path, std::size_t at) {
    return at + 1 < path.size() && path[at].kind == Ancestor::Item &&
           isKey(path[at + 1], {"vars", "global_vars"});
}

// Only items of a "matches" key at column 0 count as matches, so a key of that name deeper in the
// file does not.
bool isMatchItem(const std::vector<Ancestor>& path, std::size_t at) {
    return at + 1 < path.size() && path[at].kind == Ancestor::Item &&
           isKey(path[at + 1], {"matches"}) && path[at + 1].keyIndent == 0;
}

// Keys offered at a key position inside `path`.
std::vector<CompletionItem> keysAt(const CompletionInput& in, const std::vector<Ancestor>& path,
                                   int keyIndent, int mappingLine) {
    // With no enclosing structure, top-level keys are offered only at column 0, minus those found
    // at column 0 within the first kLookBack lines.
    if (path.empty())
        return keyIndent == 0 ? keyItems(topLevelKeys(), keysOfMapping(in, 0, 0, in.line))
                              : std::vector<CompletionItem>{};
    const QSet<QString> present = keysOfMapping(in, mappingLine, keyIndent, in.line);
    if (isMatchItem(path, 0))
        return keyItems(matchKeys(), present);
    if (isVariableItem(path, 0))
        return keyItems(variableKeys(), present);
    // The params offered depend on the sibling "type" of the variable item; a missing or unknown
    // type offers nothing.
    if (isKey(path[0], {"params"}) && isVariableItem(path, 1)) {
        const QString type =
            valueInItem(in, path[1].line, path[1].keyIndent, QStringLiteral("type"));
        if (const VariableType* known = findVariableType(type.toStdString()))
            return keyItems(known->params, present);
        return {};
    }
    // A mapping under a key of form_fields, or of fields under params, is one form field's
    // settings, so the form field keys apply there.
    if (path.size() >= 2 && path[0].kind == Ancestor::Key &&
        (isKey(path[1], {"form_fields"}) ||
         (isKey(path[1], {"fields"}) && path.size() >= 3 && isKey(path[2], {"params"}))))
        return keyItems(formFieldKeys(), present);
    return {};
}

// Values offered after "key: ".
std::vector<CompletionItem> valuesAt(const CompletionInput& in, const std::vector<Ancestor>& path,
                                     const QString& key) {
    std::vector<CompletionItem> items;
    // After "type: " in a variable item the values are the variable type names themselves.
    if (key == QStringLiteral("type") && isVariableItem(path, 0)) {
        for (const VariableType& type : variableTypes())
            items.push_back({str(type.name),
                             str(type.hint) + QStringLiteral(" (Espanso ") + str(type.since) + u')',
                             {}});
        return items;
    }
    const KeyInfo* info = nullptr;
    if (isMatchItem(path, 0))
        info = findKey(matchKeys(), key.toStdString());
    else if (!path.empty() && isKey(path[0], {"params"}) && isVariableItem(path, 1))
        if (const VariableType* type = findVariableType(
                valueInItem(in, path[1].line, path[1].keyIndent, QStringLiteral("type"))
                    .toStdString()))
            info = findKey(type->params, key.toStdString());
    // When neither a match key nor a type's param matched, a value inside a form field is looked
    // up among the form field keys; unlike keysAt, "fields" need not sit under params here.
    if (info == nullptr && path.size() >= 2 && path[0].kind == Ancestor::Key &&
        isKey(path[1], {"form_fields", "fields"}))
        info = findKey(formFieldKeys(), key.toStdString());
    if (info != nullptr)
        for (const std::string_view value : info->values)
            items.push_back({str(value), str(info->hint), {}});
    return items;
}

// The variables a replacement can name: the match's own, its regex's groups, the fields of its
// form variables, and the global ones.
std::vector<CompletionItem> variablesAt(const CompletionInput& in) {
    std::vector<CompletionItem> items;
    QSet<QString> seen;
    auto add = [&](const QString& name, const QString& hint) {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            items.push_back({name, hint, QStringLiteral("}}")});
        }
    };
    // The match around the caret: the nearest item of the top-level matches above.
    int matchLine = -1;
    int matchKeys = 0;
    for (int i = in.line; i >= 0 && i >= in.line - kLookBack; --i) {
        const Line line = readLine(in.lineAt(i));
        if (line.blank || !line.dash)
            continue;
        const std::vector<Ancestor> path = ancestorsOf(in, i, line.keyIndent, true, line.indent);
        if (!path.empty() && isKey(path[0], {"matches"}) && path[0].keyIndent == 0) {
            matchLine = i;
            matchKeys = line.keyIndent;
            break;
        }
    }
    if (matchLine >= 0) {
        // Both named-group spellings count: "(?P<name>" and "(?<name>".
        static const QRegularExpression group(QStringLiteral("\\(\\?P?<([A-Za-z_]\\w*)>"));
        for (auto it =
                 group.globalMatch(valueInItem(in, matchLine, matchKeys, QStringLiteral("regex")));
             it.hasNext();)
            add(it.next().captured(1), QStringLiteral("text the regex group captured"));
        // Variables of the match: "- name: x" items under its vars.
        int varsIndent = -1;
        QString pendingName;
        int pendingLine = -1;
        for (int i = matchLine; i < in.lineCount && i < matchLine + kLookBack; ++i) {
            const Line line = readLine(in.lineAt(i));
            if (line.blank)
                continue;
            if (i > matchLine && line.indent < matchKeys)
                break;
            // Each line at the match's key column sets varsIndent: the match's key column while
            // inside its vars block, and -1 for any other key.
            if (line.keyIndent == matchKeys)
                varsIndent = line.key == QStringLiteral("vars") ? matchKeys : -1;
            // Items may stand at the vars key's own column, so only lines further left, or lines
            // outside vars, are skipped.
            if (varsIndent < 0 || line.indent <= varsIndent - 1)
                continue;
            // A name is registered only when a type follows it in the same item, so "name" must
            // come before "type" for the variable to be offered.
            if (line.key == QStringLiteral("name")) {
                pendingName = unquoted(line.value);
                pendingLine = i;
            } else if (line.key == QStringLiteral("type") && !pendingName.isEmpty()) {
                const QString type = unquoted(line.value);
                add(pendingName, QStringLiteral("variable of this match (%1)").arg(type));
                if (type == QStringLiteral("form")) {
                    // Its fields are read as name.field.
                    static const QRegularExpression field(QStringLiteral("\\[\\[\\s*(\\w+)"));
                    // The form's lines run from its name until the first non-blank line left of
                    // its type line; each "[[field" in them gives "name.field", so name f with
                    // "[[first]]" gives "f.first".
                    for (int j = pendingLine; j < in.lineCount && j < pendingLine + kLookBack;
                         ++j) {
                        const Line inner = readLine(in.lineAt(j));
                        if (!inner.blank && j > pendingLine && inner.indent < line.indent)
                            break;
                        for (auto it = field.globalMatch(in.lineAt(j)); it.hasNext();)
                            add(pendingName + u'.' + it.next().captured(1),
                                QStringLiteral("field of the form %1").arg(pendingName));
                    }
                }
                pendingName.clear();
            }
        }
        // A match with a non-empty form key gets "form1" as the name of its form.
        if (!valueInItem(in, matchLine, matchKeys, QStringLiteral("form")).isEmpty())
            add(QStringLiteral("form1"), QStringLiteral("the fields of this form"));
    }
    // Global names come last, so a name that is also local keeps its local hint.
    for (const QString& name : in.globalVariables)
        add(name, QStringLiteral("global variable"));
    return items;
}

// prefixLength is the length of the typed prefix that the chosen text replaces; when no item is
// left, nothing is offered at all.
std::optional<CompletionOffer> offer(std::vector<CompletionItem> items, const QString& prefix) {
    std::erase_if(items, [&prefix](const CompletionItem& item) {
        return !item.text.startsWith(prefix, Qt::CaseInsensitive);
    });
    if (items.empty())
        return std::nullopt;
    return CompletionOffer{static_cast<int>(prefix.size()), std::move(items)};
}

} // namespace

std::optional<CompletionOffer> completionAt(const CompletionInput& in) {
    // Without a line reader, or with the caret outside the document, there is nothing to complete.
    if (!in.lineAt || in.line < 0 || in.line >= in.lineCount)
        return std::nullopt;
    const QString before = in.lineAt(in.line).left(in.column);

    // "{{", optional spaces, then name characters including dots up to the caret: "Hi {{ form1.na"
    // completes the prefix "form1.na".
    static const QRegularExpression variable(QStringLiteral("\\{\\{\\s*([\\w.]*)$"));
    if (const QRegularExpressionMatch m = variable.match(before); m.hasMatch())
        return offer(variablesAt(in), m.captured(1));

    // "  - type: da" gives keyIndent 4 (two spaces plus "- "), an item, key "type" and prefix
    // "da".
    static const QRegularExpression value(
        QStringLiteral("^( *)(- +)?([A-Za-z_][A-Za-z0-9_]*): +([\\w-]*)$"));
    if (const QRegularExpressionMatch m = value.match(before); m.hasMatch()) {
        const int keyIndent = static_cast<int>(m.capturedLength(1) + m.capturedLength(2));
        const bool item = m.capturedLength(2) > 0;
        std::vector<Ancestor> path =
            ancestorsOf(in, in.line, keyIndent, item, static_cast<int>(m.capturedLength(1)));
        // ancestorsOf describes what lies above a new item, so the item itself is put in front;
        // isVariableItem(path, 0) then sees it.
        if (item)
            path.insert(path.begin(), {Ancestor::Item, QString(), in.line, keyIndent});
        return offer(valuesAt(in, path, m.captured(3)), m.captured(4));
    }

    static const QRegularExpression key(QStringLiteral("^( *)(- +)?([A-Za-z_][A-Za-z0-9_]*)?$"));
    const QRegularExpressionMatch m = key.match(before);
    if (!m.hasMatch())
        return std::nullopt;
    const bool item = m.capturedLength(2) > 0;
    const QString prefix = m.captured(3);
    // While typing, a key is offered once a letter is typed, or right after "- ".
    if (!in.requested && prefix.isEmpty() && !item)
        return std::nullopt;
    const int keyIndent = static_cast<int>(m.capturedLength(1) + m.capturedLength(2));
    std::vector<Ancestor> path =
        ancestorsOf(in, in.line, keyIndent, item, static_cast<int>(m.capturedLength(1)));
    // Present keys are read from the caret's line for a new item, from the line after an enclosing
    // key, or from an enclosing item's own dash line.
    int mappingLine = in.line;
    if (item)
        path.insert(path.begin(), {Ancestor::Item, QString(), in.line, keyIndent});
    else if (!path.empty())
        mappingLine = path[0].line + (path[0].kind == Ancestor::Key ? 1 : 0);
    return offer(keysAt(in, path, keyIndent, mappingLine), prefix);
}

} // namespace mw::authoring
