/*
 * Holds the fixed table of lint rules and the helpers around it. Each rule pairs an id with a
 * severity and a one-line summary. findLintRule looks rules up by id, and severityName and
 * parseSeverity convert severities to and from their lower-case names. findingBefore orders the
 * findings of one file for sorting.
 */
#include "core/analysis/Lint.h"

#include <algorithm>
#include <tuple>

namespace mw::analysis {

namespace {

using enum Severity;

// Ordered errors, then warnings, then info, and lintRules returns the table in that order. Ids
// should stay unique, since lookup returns the first rule with a given id.
constexpr LintRule kRules[] = {
    {"yaml-syntax", Error, "the file is not valid YAML; Espanso does not load it"},
    {"unreadable", Error, "the file cannot be read"},
    {"not-utf8", Error, "the file is not UTF-8 text; Espanso does not load it"},
    {"wrong-type", Error, "a key holds the wrong kind of value; Espanso does not load the file"},
    {"duplicate-key", Error, "a key is given twice in one mapping; Espanso does not load the file"},
    {"incomplete-variable", Error,
     "a variable lacks its name or type; Espanso does not load the "
     "file"},
    {"no-content", Error, "a match with nothing to expand to; Espanso drops it"},
    {"empty-trigger", Error, "an empty trigger, which can never be typed"},
    {"regex-invalid", Error, "a regex Espanso cannot compile; Espanso drops the match"},
    {"unknown-key", Warning, "a match key Espanso does not know; it is ignored"},
    {"unknown-top-level-key", Warning, "a top-level key Espanso does not know; it is ignored"},
    {"unknown-variable-key", Warning, "a variable key Espanso does not know; it is ignored"},
    {"unknown-variable-type", Warning,
     "a variable type Espanso does not know; the variable is "
     "skipped"},
    {"unknown-param", Warning, "a param the variable's type does not read; it is ignored"},
    {"unknown-form-field-key", Warning, "a form field setting Espanso does not know"},
    {"bad-value", Warning, "a value Espanso does not understand; it uses its default instead"},
    {"ignored-key", Warning, "a key that another key of the match overrides"},
    {"retired-key", Warning, "a key that Espanso 2 no longer reads"},
    {"config-key", Warning, "a configuration key in a match file; it belongs in config/*.yml"},
    {"no-trigger", Warning, "a match without trigger or label, found only in the search bar"},
    {"uppercase-without-propagate", Warning,
     "uppercase_style has no effect without "
     "propagate_case"},
    {"shadowed-trigger", Warning, "a shorter trigger expands before this one can be typed"},
    {"duplicate-trigger", Warning, "the same trigger is defined again with the same expansion"},
    {"undefined-variable", Warning, "a {{variable}} that nothing defines; the expansion fails"},
    {"legacy-form-syntax", Warning,
     "a form field written {{name}}; Espanso 2.1 and later need "
     "[[name]]"},
    {"form-field-not-in-layout", Warning, "settings for a form field the layout does not have"},
    {"repeated-cursor", Warning, "$|$ more than once; only one cursor position is used"},
    {"missing-image", Warning, "image_path names a file that does not exist"},
    {"relative-image-path", Warning,
     "a relative image_path, which Espanso resolves against its "
     "own working folder"},
    {"missing-import", Warning, "an import that names no file; Espanso skips it"},
    {"regex-dialect", Warning, "regex syntax that some Espanso releases refuse"},
    {"ambiguous-trigger", Info,
     "a trigger with several expansions; Espanso asks which one to "
     "use"},
    {"legacy-package-keys", Info, "package header keys of Espanso before 2.0; they are ignored"},
};

} // namespace

std::span<const LintRule> lintRules() {
    return kRules;
}

const LintRule* findLintRule(std::string_view id) {
    // A linear search comparing each rule's id. An unknown id gives nullptr, and callers must
    // check for it.
    const auto found = std::ranges::find(kRules, id, &LintRule::id);
    return found == std::end(kRules) ? nullptr : &*found;
}

QString severityName(Severity severity) {
    switch (severity) {
    case Error:
        return QStringLiteral("error");
    case Warning:
        return QStringLiteral("warning");
    case Info:
        // Info, and any value outside the enum, falls through to "info".
        break;
    }
    return QStringLiteral("info");
}

std::optional<Severity> parseSeverity(const QString& name) {
    // Inverts severityName by comparing against each name in turn. Matching is exact and
    // case-sensitive, so "Error" gives nullopt.
    for (const Severity severity : {Error, Warning, Info})
        if (name == severityName(severity))
            return severity;
    return std::nullopt;
}

bool findingBefore(const LintFinding& a, const LintFinding& b) {
    // Compares line, then column, then rule id as strings. File, severity and message are not
    // compared, so findings equal in those three tie.
    return std::tie(a.line, a.column, a.rule) < std::tie(b.line, b.column, b.rule);
}

} // namespace mw::analysis
