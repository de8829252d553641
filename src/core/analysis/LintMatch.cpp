/*
 * Lints one Espanso match mapping as part of Walker, recording findings and the facts the set-wide
 * rules need. lintMatch checks the keys, then reads the match's vars into a list of local names.
 * It records triggers with lintTriggers, whose regex group names join those names, and checks the
 * content with lintContent. The content fingerprint is then written onto every trigger recorded
 * for this match. References that neither the match nor its file defines go to out_.unresolved for
 * lintFileSet, and image paths and form fields get their own checks.
 */
#include "core/analysis/EspansoRegex.h"
#include "core/analysis/LintWalk.h"
#include "core/analysis/LintWalker.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

// The rules of one match: its keys, triggers, content, variables and form.
namespace mw::analysis::lintwalk {

using namespace model::espanso;
using yaml::NodeKind;

namespace {

// A word option given as true or false; none when not given (or not a boolean, which the
// type rule reports).
std::optional<bool> option(const YamlNode& match, const char* key) {
    // A key given as ~ or as a quoted "true" also yields none, so callers cannot tell it apart
    // from a key that is missing.
    if (!match.hasKey(key))
        return std::nullopt;
    const YamlNode value = match.lookup(key);
    if (!isBool(value))
        return std::nullopt;
    return isTrue(value);
}

// A key present with null, ~ or an empty plain value counts as not given, the way isAbsent reads
// Espanso.
bool isGiven(const YamlNode& match, const char* key) {
    return match.hasKey(key) && !isAbsent(match.lookup(key));
}

} // namespace

void Walker::lintMatch(const YamlNode& element) {
    // Aliases are resolved before the kind is tested, but findings are placed at the element as
    // written.
    const YamlNode match = element.resolved();
    if (match.kind() != NodeKind::Mapping) {
        add(element, "wrong-type",
            QStringLiteral("a match must be a mapping with a trigger and a replacement, not %1: "
                           "Espanso does not load the file")
                .arg(kindText(match)));
        return;
    }
    // Known keys get their duplicate, type and value checks there; the loop below deals only with
    // keys that are not known.
    checkKnownKeys(match, matchKeys(), QStringLiteral("match"));
    for (int i = 0; i < match.count(); ++i) {
        const YamlNode key = match.keyAt(i);
        const QString name = key.text();
        // The key tables are searched with UTF-8 names.
        const std::string utf8 = name.toStdString();
        if (findKey(matchKeys(), utf8) != nullptr)
            continue;
        if (contains(retiredMatchKeys(), utf8)) {
            add(key, "retired-key",
                QStringLiteral("%1 is no longer read by Espanso 2: remove it").arg(code(name)));
        } else if (name == QStringLiteral("<<")) {
            add(key, "unknown-key",
                QStringLiteral("Espanso does not expand merge keys (<<): the merged keys are "
                               "ignored; write them out in the match"));
        } else {
            // The suggestion comes from the known match keys only; retired keys and << were
            // handled above.
            const QString suggestion = suggestKey(name, namesOf(matchKeys()));
            add(key, "unknown-key",
                QStringLiteral("unknown match key %1: Espanso ignores it; %2")
                    .arg(code(name),
                         suggestion.isEmpty()
                             ? QStringLiteral("check the spelling or remove it")
                             : QStringLiteral("did you mean %1?").arg(code(suggestion))));
        }
    }

    // The names the content may use: the match's own variables and, from lintTriggers, the named
    // groups of its regex.
    QStringList localNames;
    const YamlNode vars = match.lookup("vars").resolved();
    // vars of any other kind are left to the type check of checkKnownKeys.
    if (vars.kind() == NodeKind::Sequence)
        lintVariables(vars, localNames);
    // Marks where this match's triggers start in out_.triggers, so the fingerprint computed below
    // goes only onto them.
    const std::size_t firstTrigger = out_.triggers.size();
    localNames += lintTriggers(match);
    // lintContent runs last because it needs every local name to decide which references stay
    // unresolved.
    const std::size_t expansion = lintContent(match, localNames);
    for (std::size_t t = firstTrigger; t < out_.triggers.size(); ++t)
        out_.triggers[t].expansion = expansion;

    // `!= true` covers a propagate_case that is missing, false or not a plain boolean.
    if (isGiven(match, "uppercase_style") && option(match, "propagate_case") != true)
        add(match.lookup("uppercase_style"), "uppercase-without-propagate",
            QStringLiteral("`uppercase_style` has no effect without `propagate_case: true`: add "
                           "it or remove uppercase_style"));
}

QStringList Walker::lintTriggers(const YamlNode& match) {
    const bool hasTrigger = isGiven(match, "trigger");
    const bool hasTriggers = isGiven(match, "triggers");
    const bool hasRegex = isGiven(match, "regex");
    // `word` sets both sides, and an explicit left_word or right_word overrides it for its side;
    // everything defaults to false. So word: true with right_word: false gives leftWord true and
    // rightWord false.
    const std::optional<bool> word = option(match, "word");
    TriggerUse use;
    use.leftWord = option(match, "left_word").value_or(word.value_or(false));
    use.rightWord = option(match, "right_word").value_or(word.value_or(false));
    // propagate_case is what lets the shadow rule match this trigger in any letter case.
    use.caseInsensitive = option(match, "propagate_case").value_or(false);
    // Each recorded trigger copies the shared options and takes a 1-based line and column from its
    // node's 0-based mark.
    auto record = [this, &use](const YamlNode& at, const QString& text, bool regex) {
        TriggerUse one = use;
        one.text = text;
        one.regex = regex;
        one.line = static_cast<int>(at.mark().line) + 1;
        one.column = static_cast<int>(at.mark().column) + 1;
        out_.triggers.push_back(std::move(one));
    };

    // A trigger that is not a scalar records nothing; its wrong type is reported by
    // checkKnownKeys.
    if (hasTrigger && isScalar(match.lookup("trigger"))) {
        const YamlNode value = match.lookup("trigger");
        const QString text = value.resolved().text();
        if (text.isEmpty())
            add(value, "empty-trigger",
                QStringLiteral("empty trigger: it can never be typed; give the text that should "
                               "expand"));
        else
            record(value, text, false);
    }
    if (hasTriggers) {
        const YamlNode list = match.lookup("triggers");
        const YamlNode items = list.resolved();
        // With both keys given, only `trigger` can be recorded, even when it was empty or not a
        // scalar.
        if (hasTrigger) {
            add(list, "ignored-key",
                QStringLiteral("`triggers` is ignored: the match also has `trigger`, which "
                               "Espanso uses instead; keep one of them"));
        } else if (items.kind() == NodeKind::Sequence) {
            // An empty list is reported once, and the loop below then does nothing.
            if (items.count() == 0)
                add(list, "empty-trigger",
                    QStringLiteral("empty `triggers` list: the match can never be typed"));
            for (int i = 0; i < items.count(); ++i) {
                const YamlNode item = items.element(i);
                if (!isScalar(item))
                    continue; // reported as a wrong type
                const QString text = item.resolved().text();
                if (text.isEmpty())
                    add(item, "empty-trigger",
                        QStringLiteral("empty trigger in the `triggers` list: it can never be "
                                       "typed; remove it"));
                else
                    record(item, text, false);
            }
        }
    }
    QStringList groups;
    if (hasRegex && isScalar(match.lookup("regex"))) {
        const YamlNode value = match.lookup("regex");
        const QString pattern = value.resolved().text();
        // A regex next to a given trigger key is not recorded, so it takes no part in the set-wide
        // rules.
        if (hasTrigger || hasTriggers) {
            add(value, "ignored-key",
                QStringLiteral("`regex` is ignored: the match also has a trigger, which Espanso "
                               "uses instead; keep one of them"));
        } else if (pattern.isEmpty()) {
            add(value, "empty-trigger", QStringLiteral("empty regex: it never expands"));
        } else {
            // A pattern with a problem is still recorded and its groups still read. `certain`
            // picks the rule: regex-invalid, with a note that the match is dropped, or
            // regex-dialect with the message alone.
            if (const auto problem = checkEspansoRegex(pattern))
                add(value, problem->certain ? "regex-invalid" : "regex-dialect",
                    problem->certain
                        ? problem->message + QStringLiteral(": Espanso drops this match")
                        : problem->message);
            record(value, pattern, true);
            groups = regexGroupNames(pattern);
        }
    }
    // A label alone is enough to avoid this finding.
    if (!hasTrigger && !hasTriggers && !hasRegex && !isGiven(match, "label"))
        add(match, "no-trigger",
            QStringLiteral("match without trigger, triggers, regex or label: it can only be "
                           "found in the search bar, and there without a name; add a trigger or "
                           "a label"));
    // The regex's named groups, or empty for plain triggers; lintMatch adds them to the local
    // names.
    return groups;
}

std::size_t Walker::lintContent(const YamlNode& match, const QStringList& localNames) {
    // `used` becomes the first key of kContentKeys that has a value, so the order of kContentKeys
    // decides which key wins; `emptyKey` is the first one given with no value.
    std::string_view used;
    std::string_view emptyKey;
    for (const std::string_view key : kContentKeys) {
        const std::string keyText(key);
        if (!match.hasKey(keyText))
            continue;
        if (isAbsent(match.lookup(keyText))) {
            if (emptyKey.empty())
                emptyKey = key;
            continue;
        }
        if (used.empty()) {
            used = key;
            continue;
        }
        add(match.lookup(keyText), "ignored-key",
            QStringLiteral("%1 is ignored: the match also has %2, which Espanso uses instead")
                .arg(code(key), code(used)));
    }
    if (used.empty()) {
        add(match, "no-content",
            emptyKey.empty()
                ? QStringLiteral("the match has no replace, markdown, html, form or image_path: "
                                 "Espanso drops it")
                : QStringLiteral("%1 has no value, which Espanso reads as missing: it drops the "
                                 "match; write \"\" for an empty replacement")
                      .arg(code(emptyKey)));
        // 0 means "no expansion"; a computed fingerprint is never 0 because of the `| 1` below.
        return 0;
    }
    const YamlNode value = match.lookup(std::string(used));
    if (!isScalar(value))
        return 0; // reported as a wrong type
    const QString text = value.resolved().text();
    // The content's hash is seeded with the hash of its key, so the same text under replace and
    // under markdown gives different fingerprints. Setting the lowest bit keeps the result apart
    // from the 0 returned above.
    const std::size_t expansion =
        qHash(text, qHash(QByteArrayView(used.data(), static_cast<qsizetype>(used.size())))) | 1;
    // An image path gets no cursor or variable checks.
    if (used == "image_path") {
        lintImage(value);
        return expansion;
    }
    // Counts "$|$" without overlap, so "$|$ and $|$" gives 2.
    if (const qsizetype cursors = text.count(QStringLiteral("$|$")); cursors > 1)
        add(value, "repeated-cursor",
            QStringLiteral("$|$ appears %1 times: Espanso removes them all but places the cursor "
                           "by the first alone, so it lands in the wrong place; keep one")
                .arg(cursors));
    if (used == "form") {
        // The [[name]] fields written in the form text.
        const QStringList layoutFields = formLayoutFields(text);
        const YamlNode fields = match.lookup("form_fields").resolved();
        // The layout counts as complete only when it has no {{...}} reference; otherwise
        // form_fields entries are not reported as missing from it.
        lintFormFields(fields, layoutFields, variableReferences(text).isEmpty());
        if (isGiven(match, "vars"))
            add(match.lookup("vars"), "ignored-key",
                QStringLiteral("`vars` are not used by a `form:` match: use a replace with a "
                               "form variable to combine them"));
        // Layout fields plus the names set under form_fields, so a {{name}} written for either is
        // reported as old form syntax instead of as unresolved.
        QStringList fieldNames = layoutFields;
        for (int i = 0; i < fields.count(); ++i)
            fieldNames.append(fields.keyAt(i).text());
        // Espanso turns the layout's fields into the variable form1.
        checkReferences(value, text, {QStringLiteral("form1")}, fieldNames);
        return expansion;
    }
    if (isGiven(match, "form_fields"))
        add(match.lookup("form_fields"), "ignored-key",
            QStringLiteral("`form_fields` is ignored without `form`"));
    // Plain content passes no field names, so every reference that is not local or a file global
    // goes to unresolved.
    checkReferences(value, text, localNames, {});
    return expansion;
}

void Walker::checkReferences(const YamlNode& at, QStringView text, const QStringList& localNames,
                             const QStringList& formFields) {
    // Each name is handled once per text: {{x}} written twice gives one finding or one unresolved
    // entry.
    QSet<QString> seen;
    for (const QString& name : variableReferences(text)) {
        // Names found neither here nor in fileGlobals_ may still be a global of another file,
        // which lintFileSet decides.
        if (localNames.contains(name) || fileGlobals_.contains(name) || seen.contains(name))
            continue;
        seen.insert(name);
        if (formFields.contains(name)) {
            add(at, "legacy-form-syntax",
                QStringLiteral("{{%1}} in a form: since Espanso 2.1 form fields are written "
                               "[[%1]]")
                    .arg(name));
            continue;
        }
        // The position recorded is that of the whole content value, not of the reference inside
        // it.
        out_.unresolved.push_back(
            {name, static_cast<int>(at.mark().line) + 1, static_cast<int>(at.mark().column) + 1});
    }
}

void Walker::lintImage(const YamlNode& value) {
    // With file checks off nothing is reported, not even a relative path.
    if (!input_.checkFiles)
        return;
    QString path = value.resolved().text();
    if (path.isEmpty())
        return;
    static const QRegularExpression windowsAbsolute(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    // Every $CONFIG is replaced: "$CONFIG/img/a.png" with configFolder "/data/espanso" becomes
    // "/data/espanso/img/a.png", which is then tested below.
    if (path.contains(QStringLiteral("$CONFIG"))) {
        if (input_.configFolder.isEmpty())
            return; // not inside an Espanso folder: nothing to resolve against
        path.replace(QStringLiteral("$CONFIG"), input_.configFolder);
    } else if (windowsAbsolute.match(path).hasMatch() && !QDir::isAbsolutePath(path)) {
        return; // another system's path: it cannot be looked up here
    } else if (QDir::isRelativePath(path)) {
        add(value, "relative-image-path",
            QStringLiteral("relative image_path %1: Espanso resolves it against its own working "
                           "folder, not this file's; start it with $CONFIG/ or give the full path")
                .arg(code(path)));
        return;
    }
    // cleanPath removes "." and ".." parts and doubled separators before the file test; the
    // message shows the path with native separators.
    if (!QFileInfo(QDir::cleanPath(path)).isFile())
        add(value, "missing-image",
            QStringLiteral("image_path names no file: %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace mw::analysis::lintwalk
