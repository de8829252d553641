#pragma once

#include "core/analysis/LintDocument.h"
#include "core/model/EspansoVocabulary.h"
#include "core/yaml/YamlDocument.h"

#include <QStringList>
#include <span>
#include <string_view>

// The tree walk behind lintTree, shared by the files that hold its rules.
namespace mw::analysis::lintwalk {

QString code(QStringView name);
QString code(std::string_view name);
QString joined(std::span<const std::string_view> names);
QStringList namesOf(std::span<const model::espanso::KeyInfo> keys);
// Espanso's reader takes a plain ~, null or nothing as "not given".
bool isAbsent(const yaml::YamlNode& value);
bool isScalar(const yaml::YamlNode& value);
// Only the plain scalars true and false are booleans to Espanso's reader.
bool isBool(const yaml::YamlNode& value);
bool isTrue(const yaml::YamlNode& value);
bool isFalse(const yaml::YamlNode& value);
// "a list", "a mapping" or "the text `...`", for messages.
QString kindText(const yaml::YamlNode& value);

using model::espanso::KeyInfo;
using yaml::YamlNode;

// One pass over a document's tree; the rules of matches live in LintMatch.cpp, the rest in
// LintWalk.cpp.
class Walker {
public:
    Walker(const LintInput& input, DocumentLint& out) : input_(input), out_(out) {}

    void run(const yaml::YamlDocument& document);

private:
    void add(const YamlNode& at, std::string_view rule, const QString& message);
    bool cancelled() const {
        return input_.cancel != nullptr && input_.cancel->load(std::memory_order_relaxed);
    }
    // Known keys given twice and values of the wrong kind: both make Espanso refuse the file.
    void checkKnownKeys(const YamlNode& map, std::span<const KeyInfo> known, const QString& what);
    void checkValue(const YamlNode& value, const KeyInfo& key);
    void lintTopLevel(const YamlNode& root);
    void lintImports(const YamlNode& imports);
    void lintMatch(const YamlNode& match);
    // Checks trigger, triggers and regex and records the triggers; returns the names the
    // regex's groups define.
    QStringList lintTriggers(const YamlNode& match);
    // Checks what the match expands to; returns a fingerprint of it (0 when it has none), so
    // triggers defined twice can tell a repeat from a choice between expansions.
    std::size_t lintContent(const YamlNode& match, const QStringList& localNames);
    void lintImage(const YamlNode& value);
    // Checks a list of variables and appends their names.
    void lintVariables(const YamlNode& vars, QStringList& names);
    void lintVariable(const YamlNode& variable, QStringList& names);
    // Settings of form fields; `layoutKnown` false when the layout is only complete at run
    // time, so fields missing from it prove nothing.
    void lintFormFields(const YamlNode& fields, const QStringList& layoutFields,
                        bool layoutKnown = true);
    // {{name}} references of a replacement: names neither the match nor its file defines are
    // kept for the set-wide rule. In a form, {{field}} is the syntax before Espanso 2.1.
    void checkReferences(const YamlNode& at, QStringView text, const QStringList& localNames,
                         const QStringList& formFields);

    const LintInput& input_;
    DocumentLint& out_;
    QStringList fileGlobals_;
};

} // namespace mw::analysis::lintwalk
