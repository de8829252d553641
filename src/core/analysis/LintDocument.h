#pragma once

#include "core/analysis/Lint.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

namespace mw::analysis {

// One trigger (or regex) of a match, for the rules that compare the triggers of a file set.
struct TriggerUse {
    QString text;
    int line = 1;
    int column = 1;
    bool leftWord = false;  // fires only after a word separator
    bool rightWord = false; // fires only when a word separator follows
    bool caseInsensitive = false;
    bool regex = false;
    std::size_t expansion = 0; // fingerprint of what the match expands to
};

// A {{name}} in a replacement that nothing in its own file defines; a global variable of
// another file of the set may.
struct VariableUse {
    QString name;
    int line = 1;
    int column = 1;
};

// What linting one file gives: its own findings, and the facts the set-wide rules need.
struct DocumentLint {
    QString file;
    bool loaded = false; // false when Espanso would not load the file at all
    std::vector<LintFinding> findings;
    std::vector<TriggerUse> triggers;
    std::vector<VariableUse> unresolved;
    QStringList globalVars;
};

struct LintInput {
    QString file;         // the path findings name; relative image and import paths start here
    QString configFolder; // what $CONFIG stands for in image paths; empty when not known
    // Look for the files that image paths and imports name (off for a text not on disk).
    bool checkFiles = true;
    const std::atomic<bool>* cancel = nullptr;
};

// Runs every rule that needs only this file on its bytes, as Espanso reads them.
DocumentLint lintDocument(const QByteArray& bytes, const LintInput& input);

// The Espanso folder a match file belongs to: the parent of the nearest enclosing folder named
// "match" (where Espanso's $CONFIG points); empty when there is none.
QString espansoConfigFolderOf(const QString& filePath);

// The nearest key of `candidates` to a misspelt `key` ("wrod" gives "word"); empty when none
// is close enough to be a likely typo.
QString suggestKey(const QString& key, const QStringList& candidates);

} // namespace mw::analysis
