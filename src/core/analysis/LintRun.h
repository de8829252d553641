#pragma once

#include "core/analysis/LintDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace mw::analysis {

// The match files Espanso loads from `paths`: a folder gives the *.yml files in it and in its
// subfolders, leaving out files whose names start with "_" (as Espanso does); a file is taken
// as it is. Folders are walked in folder order; `missing` receives paths that do not exist.
QStringList espansoFileSet(const QStringList& paths, QStringList* missing = nullptr);

// Lints every file (in parallel) as one set that Espanso loads together, then applies the
// set-wide rules. Findings come in the order of `files`, each file's by line and column.
std::vector<LintFinding> lintFiles(const QStringList& files);

// Lints one file's facts and findings; a file that cannot be read gives one error finding.
DocumentLint lintFile(const QString& path);

enum class LintFormat { Text, Json, GitHub };

// "file:line:column: severity: message [rule]" per line.
QByteArray lintText(const std::vector<LintFinding>& findings);
// One JSON array of objects with file, line, column, rule, severity and message.
QByteArray lintJson(const std::vector<LintFinding>& findings);
// GitHub workflow annotations: "::error file=...,line=...,col=...,title=rule::message".
QByteArray lintGitHub(const std::vector<LintFinding>& findings);
QByteArray formatLint(const std::vector<LintFinding>& findings, LintFormat format);

} // namespace mw::analysis
