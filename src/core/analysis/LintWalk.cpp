/*
 * Walks a parsed Espanso YAML file and fills in a DocumentLint with findings and facts.
 * Walker::run checks the root, and lintTopLevel checks the file's keys. It reads global_vars into
 * fileGlobals_ before the matches, so references to them resolve, then checks imports and lints
 * each match until cancelled. checkKnownKeys reports repeated known keys and checks the first
 * value of each through checkValue; callers report unknown keys with a suggested spelling. The
 * helpers read scalars the way Espanso does, where only plain true and false are booleans and
 * plain ~, null or nothing mean absent, and they find {{name}} and [[name]] references.
 */
#include "core/analysis/LintWalk.h"

#include "core/analysis/LintWalker.h"

#include "core/analysis/EspansoRegex.h"
#include "core/model/EspansoVocabulary.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace mw::analysis::lintwalk {

using namespace model::espanso;
using yaml::NodeKind;
using yaml::ScalarStyle;
using yaml::YamlNode;

namespace {

// The wording of a value type in wrong-type messages; Any and unlisted types read "a value".
QString typeText(ValueType type) {
    switch (type) {
    case ValueType::Text:
        return QStringLiteral("a text");
    case ValueType::Bool:
        return QStringLiteral("true or false");
    case ValueType::TextList:
        return QStringLiteral("a list of texts");
    case ValueType::Variables:
        return QStringLiteral("a list of variables");
    case ValueType::Mapping:
        return QStringLiteral("a mapping of names to settings");
    case ValueType::Any:
        break;
    }
    return QStringLiteral("a value");
}

// An absent value passes every type, since it means "not given". A TextList needs every element to
// be a scalar, while Variables only needs a list, whose elements lintVariable checks.
bool hasType(const YamlNode& value, ValueType type) {
    if (isAbsent(value))
        return true;
    const YamlNode v = value.resolved();
    switch (type) {
    case ValueType::Text:
        return v.kind() == NodeKind::Scalar;
    case ValueType::Bool:
        return isBool(v);
    case ValueType::TextList:
        if (v.kind() != NodeKind::Sequence)
            return false;
        for (int i = 0; i < v.count(); ++i)
            if (!isScalar(v.element(i)))
                return false;
        return true;
    case ValueType::Variables:
        return v.kind() == NodeKind::Sequence;
    case ValueType::Mapping:
        return v.kind() == NodeKind::Mapping;
    case ValueType::Any:
        break;
    }
    return true;
}

// Reads "{{ name(.sub)? }}" (Espanso's variable syntax) or "[[ name(.sub)? ]]" at `at`.
qsizetype readReference(QStringView text, qsizetype at, QChar open, QChar close, QString& name) {
    // Gives -1 unless `at` starts two `open` characters, a name and two `close` characters, with
    // optional spaces inside. "{{ date.month }}" at 0 returns 16, the index just past the closing
    // pair, and sets name to "date", without the part after the dot.
    if (at + 1 >= text.size() || text[at] != open || text[at + 1] != open)
        return -1;
    qsizetype i = at + 2;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // A hyphen is not a word character, so "{{my-var}}" is not a reference: the name stops at "-",
    // which is not the closing pair.
    auto isWord = [](QChar c) {
        return c.isLetterOrNumber() || c == u'_' || c.isMark();
    };
    const qsizetype nameStart = i;
    while (i < text.size() && isWord(text[i]))
        ++i;
    if (i == nameStart)
        return -1;
    const qsizetype nameEnd = i;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype subStart = ++i;
        while (i < text.size() && isWord(text[i]))
            ++i;
        if (i == subStart)
            return -1;
    }
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i + 1 >= text.size() || text[i] != close || text[i + 1] != close)
        return -1;
    name = text.sliced(nameStart, nameEnd - nameStart).toString();
    return i + 2;
}

// After a failed read the scan resumes from the next position. "{{{x}}" fails at 0, because its
// third character is not a word character, then reads "x" from 1. A name used several times is
// listed several times.
QStringList references(QStringView text, QChar open, QChar close) {
    QStringList names;
    for (qsizetype i = text.indexOf(QString(2, open)); i >= 0 && i < text.size();) {
        QString name;
        const qsizetype end = readReference(text, i, open, close, name);
        if (end > 0) {
            names.append(name);
            i = text.indexOf(QString(2, open), end);
        } else {
            i = text.indexOf(QString(2, open), i + 1);
        }
    }
    return names;
}

} // namespace

QString code(QStringView name) {
    return u'`' + name.toString() + u'`';
}
QString code(std::string_view name) {
    return code(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QString joined(std::span<const std::string_view> names) {
    QStringList out;
    for (const std::string_view name : names)
        out.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    return out.join(QStringLiteral(", "));
}

QStringList namesOf(std::span<const KeyInfo> keys) {
    QStringList out;
    for (const KeyInfo& key : keys)
        out.append(QString::fromUtf8(key.name.data(), static_cast<qsizetype>(key.name.size())));
    return out;
}

// Espanso's reader takes a plain ~, null or nothing as "not given".
bool isAbsent(const YamlNode& value) {
    const YamlNode v = value.resolved();
    if (v.kind() == NodeKind::Null)
        return true;
    if (v.kind() != NodeKind::Scalar || v.scalarStyle() != ScalarStyle::Plain)
        return false;
    const std::string_view text = v.utf8();
    return text.empty() || text == "~" || text == "null";
}

bool isScalar(const YamlNode& value) {
    return value.resolved().kind() == NodeKind::Scalar;
}

// Only the plain scalars true and false are booleans to Espanso's reader.
bool isBool(const YamlNode& value) {
    const YamlNode v = value.resolved();
    return v.kind() == NodeKind::Scalar && v.scalarStyle() == ScalarStyle::Plain &&
           (v.utf8() == "true" || v.utf8() == "false");
}

bool isTrue(const YamlNode& value) {
    return isBool(value) && value.resolved().utf8() == "true";
}

bool isFalse(const YamlNode& value) {
    return isBool(value) && value.resolved().utf8() == "false";
}

// Null and scalar nodes both fall to the default and show as their text.
QString kindText(const YamlNode& value) {
    switch (value.resolved().kind()) {
    case NodeKind::Sequence:
        return QStringLiteral("a list");
    case NodeKind::Mapping:
        return QStringLiteral("a mapping");
    default:
        return QStringLiteral("the text ") + code(value.resolved().text());
    }
}

// The severity comes from the rule table and is Warning for a rule not found there; marks are
// 0-based, findings 1-based.
void Walker::add(const YamlNode& at, std::string_view rule, const QString& message) {
    const yaml::Mark mark = at.mark();
    const LintRule* known = findLintRule(rule);
    out_.findings.push_back({input_.file, static_cast<int>(mark.line) + 1,
                             static_cast<int>(mark.column) + 1, QString::fromLatin1(rule),
                             known ? known->severity : Severity::Warning, message});
}

// Only known keys are tracked, and only the first occurrence's value is checked; each later copy
// gets a duplicate-key finding. Unknown keys are left to the caller.
void Walker::checkKnownKeys(const YamlNode& map, std::span<const KeyInfo> known,
                            const QString& what) {
    QSet<QString> seen;
    for (int i = 0; i < map.count(); ++i) {
        const YamlNode key = map.keyAt(i);
        const QString name = key.text();
        const KeyInfo* info = findKey(known, name.toStdString());
        if (info == nullptr)
            continue;
        if (seen.contains(name)) {
            add(key, "duplicate-key",
                QStringLiteral("%1 is given twice in this %2: Espanso does not load the file; "
                               "keep one")
                    .arg(code(name), what));
            continue;
        }
        seen.insert(name);
        checkValue(map.valueAt(i), *info);
    }
}

// A TextList that is a list but holds a list or mapping gets a more exact description. Allowed
// values are compared ignoring letter case, and only for scalar values that are given.
void Walker::checkValue(const YamlNode& value, const KeyInfo& key) {
    if (!hasType(value, key.type)) {
        const YamlNode v = value.resolved();
        QString found = kindText(v);
        if (key.type == ValueType::TextList && v.kind() == NodeKind::Sequence)
            found = QStringLiteral("a list holding a list or mapping");
        add(value, "wrong-type",
            QStringLiteral("%1 must be %2, not %3: Espanso does not load the file")
                .arg(code(key.name), typeText(key.type), found));
        return;
    }
    if (!key.values.empty() && isScalar(value) && !isAbsent(value)) {
        const QString text = value.resolved().text();
        for (const std::string_view allowed : key.values)
            if (text.compare(
                    QString::fromUtf8(allowed.data(), static_cast<qsizetype>(allowed.size())),
                    Qt::CaseInsensitive) == 0)
                return;
        add(value, "bad-value",
            QStringLiteral("%1 is not one of %2: Espanso uses its default instead")
                .arg(code(QString::fromUtf8(key.name.data(),
                                            static_cast<qsizetype>(key.name.size())) +
                          QStringLiteral(": ") + text),
                     joined(key.values)));
    }
}

// An empty document or an absent root gives no findings at all.
void Walker::run(const yaml::YamlDocument& document) {
    const YamlNode root = document.root().resolved();
    if (document.isEmpty() || isAbsent(root))
        return;
    if (root.kind() != NodeKind::Mapping) {
        add(root, "wrong-type",
            QStringLiteral("the file must be a mapping with `matches:`, not %1: Espanso does not "
                           "load it")
                .arg(kindText(root)));
        return;
    }
    lintTopLevel(root);
}

void Walker::lintTopLevel(const YamlNode& root) {
    checkKnownKeys(root, topLevelKeys(), QStringLiteral("file"));
    QStringList legacy;
    YamlNode firstLegacy;
    for (int i = 0; i < root.count(); ++i) {
        const YamlNode key = root.keyAt(i);
        const QString name = key.text();
        const std::string utf8 = name.toStdString();
        // Known keys were checked above, and "anchors" is skipped on purpose.
        if (findKey(topLevelKeys(), utf8) != nullptr || name == QStringLiteral("anchors"))
            continue; // "anchors" is the usual home of YAML anchors; Espanso ignores it
        // All legacy keys are gathered into one finding placed at the first of them.
        if (contains(legacyPackageKeys(), utf8)) {
            if (legacy.isEmpty())
                firstLegacy = key;
            legacy.append(code(name));
        } else if (contains(configFileKeys(), utf8)) {
            add(key, "config-key",
                QStringLiteral("%1 is a configuration key: Espanso reads it only from a file of "
                               "the config folder, not from a match file")
                    .arg(code(name)));
        } else if (name == QStringLiteral("<<")) {
            add(key, "unknown-top-level-key",
                QStringLiteral("Espanso does not expand merge keys (<<): the merged keys are "
                               "ignored; write them out"));
        } else {
            const QString suggestion = suggestKey(name, namesOf(topLevelKeys()));
            add(key, "unknown-top-level-key",
                QStringLiteral("unknown top-level key %1: Espanso ignores it; %2")
                    .arg(code(name),
                         suggestion.isEmpty()
                             ? QStringLiteral("match files hold matches, global_vars and imports")
                             : QStringLiteral("did you mean %1?").arg(code(suggestion))));
        }
    }
    if (!legacy.isEmpty())
        add(firstLegacy, "legacy-package-keys",
            QStringLiteral("%1: package header keys of Espanso before 2.0, which Espanso 2 "
                           "ignores (a package's _manifest.yml holds them now)")
                .arg(legacy.join(QStringLiteral(", "))));

    // global_vars must be read before the matches, because checkReferences looks names up in
    // fileGlobals_.
    const YamlNode globals = root.lookup("global_vars").resolved();
    if (globals.kind() == NodeKind::Sequence)
        lintVariables(globals, fileGlobals_);
    // Copied out for lintFileSet, which lets these names resolve references in the other files of
    // the set.
    out_.globalVars = fileGlobals_;
    lintImports(root.lookup("imports").resolved());
    const YamlNode matches = root.lookup("matches").resolved();
    if (matches.kind() != NodeKind::Sequence)
        return;
    // Cancellation is checked before each match; findings made so far are kept.
    for (int i = 0; i < matches.count() && !cancelled(); ++i)
        lintMatch(matches.element(i));
}

void Walker::lintImports(const YamlNode& imports) {
    // Imports are not checked for a text not on disk, which has no file name or has file checks
    // off.
    if (!input_.checkFiles || input_.file.isEmpty() || imports.kind() != NodeKind::Sequence)
        return;
    const QDir base = QFileInfo(input_.file).absoluteDir();
    for (int i = 0; i < imports.count(); ++i) {
        const YamlNode item = imports.element(i);
        const QString path = item.resolved().text();
        if (path.isEmpty())
            continue;
        // absoluteFilePath keeps an absolute import path as it is and resolves a relative one
        // against this file's folder.
        if (!QFileInfo(base.absoluteFilePath(path)).isFile())
            add(item, "missing-import",
                QStringLiteral("the import %1 names no file: Espanso skips it").arg(code(path)));
    }
}

void Walker::lintVariables(const YamlNode& vars, QStringList& names) {
    for (int i = 0; i < vars.count(); ++i)
        lintVariable(vars.element(i), names);
}

void Walker::lintVariable(const YamlNode& element, QStringList& names) {
    const YamlNode variable = element.resolved();
    if (variable.kind() != NodeKind::Mapping) {
        add(element, "wrong-type",
            QStringLiteral("a variable must be a mapping with name, type and params, not %1: "
                           "Espanso does not load the file")
                .arg(kindText(variable)));
        return;
    }
    checkKnownKeys(variable, variableKeys(), QStringLiteral("variable"));
    const YamlNode name = variable.lookup("name");
    const YamlNode type = variable.lookup("type");
    // One finding covers a missing name, a missing type or both; with both missing it speaks of
    // the name.
    if (!variable.hasKey("name") || !variable.hasKey("type")) {
        add(element, "incomplete-variable",
            variable.hasKey("name")
                ? QStringLiteral("variable %1 has no `type`: Espanso does not load the file")
                      .arg(code(name.resolved().text()))
                : QStringLiteral("variable without `name`: Espanso does not load the file"));
    }
    // The name is collected even when the type is missing, so references to it are not also
    // reported as unresolved.
    if (isScalar(name))
        names.append(name.resolved().text());
    for (int i = 0; i < variable.count(); ++i) {
        const QString key = variable.keyAt(i).text();
        if (findKey(variableKeys(), key.toStdString()) == nullptr) {
            const QString suggestion = suggestKey(key, namesOf(variableKeys()));
            add(variable.keyAt(i), "unknown-variable-key",
                QStringLiteral("unknown variable key %1: Espanso ignores it%2")
                    .arg(code(key),
                         suggestion.isEmpty()
                             ? QStringLiteral("; params of the type go under `params:`")
                             : QStringLiteral("; did you mean %1?").arg(code(suggestion))));
        }
    }
    // A missing or non-scalar type ends the checks; checkKnownKeys already reported a wrong type.
    if (!isScalar(type))
        return;
    const QString typeName = type.resolved().text();
    const VariableType* known = findVariableType(typeName.toStdString());
    if (known == nullptr) {
        QStringList typeNames;
        for (const VariableType& t : variableTypes())
            typeNames.append(
                QString::fromUtf8(t.name.data(), static_cast<qsizetype>(t.name.size())));
        const QString suggestion = suggestKey(typeName, typeNames);
        add(type, "unknown-variable-type",
            QStringLiteral("unknown variable type %1: Espanso skips the variable; %2")
                .arg(code(typeName),
                     suggestion.isEmpty()
                         ? QStringLiteral("known types: ") + typeNames.join(u", ")
                         : QStringLiteral("did you mean %1?").arg(code(suggestion))));
        return;
    }
    // Params are checked only for a known type and only when given as a mapping.
    const YamlNode params = variable.lookup("params").resolved();
    if (params.kind() != NodeKind::Mapping)
        return;
    for (int i = 0; i < params.count(); ++i) {
        const YamlNode key = params.keyAt(i);
        const QString param = key.text();
        if (const KeyInfo* info = findKey(known->params, param.toStdString())) {
            // A param of a known name is checked only when its KeyInfo lists allowed values; any
            // other value is accepted as is.
            if (!info->values.empty())
                checkValue(params.valueAt(i), *info);
            continue;
        }
        const QString suggestion = suggestKey(param, namesOf(known->params));
        add(key, "unknown-param",
            QStringLiteral("%1 is not a param of %2 variables: Espanso ignores it; %3")
                .arg(code(param), typeName,
                     !suggestion.isEmpty()
                         ? QStringLiteral("did you mean %1?").arg(code(suggestion))
                     : known->params.empty()
                         ? QStringLiteral("they take no params")
                         : QStringLiteral("they read ") + namesOf(known->params).join(u", ")));
    }
    if (typeName == QStringLiteral("form")) {
        const QString layout = params.lookup("layout").resolved().text();
        // Variables injected into the layout may bring fields of their own.
        const bool injects =
            !isFalse(variable.lookup("inject_vars")) && !variableReferences(layout).isEmpty();
        lintFormFields(params.lookup("fields").resolved(), formLayoutFields(layout), !injects);
    }
}

void Walker::lintFormFields(const YamlNode& fields, const QStringList& layoutFields,
                            bool layoutKnown) {
    if (fields.kind() != NodeKind::Mapping)
        return;
    for (int i = 0; i < fields.count(); ++i) {
        const YamlNode key = fields.keyAt(i);
        const QString field = key.text();
        // Fields are compared with the layout only when the caller knows the layout is complete.
        if (layoutKnown && !layoutFields.contains(field))
            add(key, "form-field-not-in-layout",
                QStringLiteral("the form layout has no field %1: write [[%2]] in the layout or "
                               "remove these settings")
                    .arg(code(field), field));
        const YamlNode settings = fields.valueAt(i).resolved();
        if (settings.kind() != NodeKind::Mapping)
            continue;
        // Known settings are checked there; the loop reports the unknown ones with a suggestion or
        // the list of known settings.
        checkKnownKeys(settings, formFieldKeys(), QStringLiteral("form field"));
        for (int j = 0; j < settings.count(); ++j) {
            const QString name = settings.keyAt(j).text();
            if (findKey(formFieldKeys(), name.toStdString()) != nullptr)
                continue;
            const QString suggestion = suggestKey(name, namesOf(formFieldKeys()));
            add(settings.keyAt(j), "unknown-form-field-key",
                QStringLiteral("unknown form field setting %1: Espanso ignores it; %2")
                    .arg(code(name),
                         suggestion.isEmpty()
                             ? QStringLiteral("fields take ") + namesOf(formFieldKeys()).join(u", ")
                             : QStringLiteral("did you mean %1?").arg(code(suggestion))));
        }
    }
}

} // namespace mw::analysis::lintwalk

namespace mw::analysis {

QStringList variableReferences(QStringView text) {
    return lintwalk::references(text, u'{', u'}');
}

QStringList formLayoutFields(QStringView text) {
    return lintwalk::references(text, u'[', u']');
}

// The walker writes straight into `out` and is discarded after the call.
void lintTree(const yaml::YamlDocument& document, const LintInput& input, DocumentLint& out) {
    lintwalk::Walker(input, out).run(document);
}

} // namespace mw::analysis
