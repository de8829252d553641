#pragma once

#include "core/analysis/LintDocument.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace mw::analysis {

// What the other files of a document's set contribute to its lint (their triggers, global
// variables), kept between runs: a keystroke re-reads only files changed on disk since.
// Safe to use from several threads.
class LintSetCache {
public:
    // Facts of every file of `files`, read again when its size or modification time changed.
    // Stops early (with what it has) once `cancel` is set.
    std::vector<std::shared_ptr<const DocumentLint>> facts(const QStringList& files,
                                                           const std::atomic<bool>* cancel);

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const DocumentLint> facts;
    };
    std::mutex mutex_;
    QHash<QString, Entry> entries_;
};

struct LiveLintRequest {
    QByteArray text;      // the editor's text, UTF-8; released when the run ends
    LintInput input;      // input.file: the document's path, empty when untitled
    QString activeFolder; // a document inside it is linted with the files Espanso loads with it
};

struct LiveLintResult {
    bool cancelled = false;
    std::vector<LintFinding> findings; // by line and column
    // The global variables of the document and of the files loaded with it.
    QStringList globalVariables;
};

// Lints the text being edited, with the set-wide rules against the other files of its set.
// Meant for a worker thread; `request.input.cancel` stops it.
LiveLintResult lintLive(LiveLintRequest request, LintSetCache& cache);

} // namespace mw::analysis
