#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The Espanso lint: rules that find what makes Espanso reject a match file, drop a match or
// expand something the author did not mean.
namespace mw::analysis {

// error: Espanso does not load the file or drops the match; warning: it loads, but something
// is likely wrong; info: style.
enum class Severity : std::uint8_t { Info, Warning, Error };

struct LintRule {
    std::string_view id;
    Severity severity;
    std::string_view summary;
};

// Every rule, errors first.
std::span<const LintRule> lintRules();
const LintRule* findLintRule(std::string_view id);

struct LintFinding {
    QString file;
    int line = 1;   // from 1
    int column = 1; // from 1, in characters
    QString rule;
    Severity severity = Severity::Warning;
    QString message; // what is wrong and how to fix it
};

// "error", "warning", "info".
QString severityName(Severity severity);
std::optional<Severity> parseSeverity(const QString& name);

// Orders findings by line, then column, then rule (within one file).
bool findingBefore(const LintFinding& a, const LintFinding& b);

} // namespace mw::analysis
