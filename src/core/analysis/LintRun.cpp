/*
 * Runs the linter over files on disk and formats its findings. espansoFileSet expands the given
 * paths into a file list, and lintFiles lints each file with lintFile. It then hands pointers to
 * all results to lintFileSet and merges each file's own findings with its share of the set-wide
 * ones. lintText, lintJson and lintGitHub turn the merged list into plain lines, a JSON array or
 * GitHub workflow commands, and formatLint picks one of them.
 */
#include "core/analysis/LintRun.h"

#include "core/analysis/LintFileSet.h"
#include "core/model/FileSets.h"
#include "core/model/ParallelLoad.h"
#include "core/text/FileRead.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <expected>

namespace mw::analysis {

// Folders are expanded through model::folderTree, dropping entries whose file name starts with
// "_". A path that names a file directly is kept even when its name starts with "_".
QStringList espansoFileSet(const QStringList& paths, QStringList* missing) {
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            for (const QString& file : model::folderTree(path))
                if (!QFileInfo(file).fileName().startsWith(u'_'))
                    files.append(file);
        } else if (info.exists()) {
            files.append(path);
        } else if (missing != nullptr) {
            missing->append(path);
        }
    }
    return files;
}

DocumentLint lintFile(const QString& path) {
    const auto bytes = text::readFileBytes(path);
    if (!bytes) {
        // `failed` keeps loaded false, so the set-wide rules skip it, while its single error
        // finding is still reported.
        DocumentLint failed;
        failed.file = path;
        failed.findings.push_back({path, 1, 1, QStringLiteral("unreadable"), Severity::Error,
                                   QStringLiteral("cannot read the file: ") + bytes.error()});
        return failed;
    }
    LintInput input;
    input.file = path;
    // configFolder comes from the file's location; checkFiles stays on, since the file is on disk.
    input.configFolder = espansoConfigFolderOf(path);
    return lintDocument(*bytes, input);
}

std::vector<LintFinding> lintFiles(const QStringList& files) {
    const std::function<DocumentLint(const QString&)> work = lintFile;
    std::vector<DocumentLint> documents = model::mapFilesInOrder(files, work);
    // `set` points into `documents`, which must not grow or move while lintFileSet uses it.
    std::vector<const DocumentLint*> set;
    set.reserve(documents.size());
    for (const DocumentLint& document : documents)
        set.push_back(&document);
    // With no targets, lintFileSet goes through the documents in set order, so its findings arrive
    // grouped per file in the same order; the merge below takes them with one forward cursor.
    std::vector<LintFinding> shared = lintFileSet(set);

    // Each file's own findings and its share of the set-wide ones, in line order.
    std::vector<LintFinding> findings;
    std::size_t next = 0;
    for (DocumentLint& document : documents) {
        std::vector<LintFinding> mine = std::move(document.findings);
        while (next < shared.size() && shared[next].file == document.file)
            mine.push_back(std::move(shared[next++]));
        // The stable sort keeps entries at equal positions in order, own findings before set-wide
        // ones.
        std::ranges::stable_sort(mine, findingBefore);
        std::ranges::move(mine, std::back_inserter(findings));
    }
    return findings;
}

QByteArray lintText(const std::vector<LintFinding>& findings) {
    QByteArray out;
    for (const LintFinding& f : findings)
        out += (f.file + u':' + QString::number(f.line) + u':' + QString::number(f.column) +
                QStringLiteral(": ") + severityName(f.severity) + QStringLiteral(": ") + f.message +
                QStringLiteral(" [") + f.rule + QStringLiteral("]\n"))
                   .toUtf8();
    return out;
}

QByteArray lintJson(const std::vector<LintFinding>& findings) {
    QJsonArray array;
    for (const LintFinding& f : findings)
        array.append(QJsonObject{{QStringLiteral("file"), f.file},
                                 {QStringLiteral("line"), f.line},
                                 {QStringLiteral("column"), f.column},
                                 {QStringLiteral("rule"), f.rule},
                                 {QStringLiteral("severity"), severityName(f.severity)},
                                 {QStringLiteral("message"), f.message}});
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

namespace {
// Workflow commands escape %, CR and LF in messages, and also : and , in properties.
QString escapeData(QString text) {
    // % is escaped first so that the % of the later escapes is not escaped again: "50%\n" becomes
    // "50%25%0A".
    return text.replace(u'%', QStringLiteral("%25"))
        .replace(u'\r', QStringLiteral("%0D"))
        .replace(u'\n', QStringLiteral("%0A"));
}
QString escapeProperty(const QString& text) {
    // Applied after escapeData, so "a:b,c" becomes "a%3Ab%2Cc".
    return escapeData(text)
        .replace(u':', QStringLiteral("%3A"))
        .replace(u',', QStringLiteral("%2C"));
}
} // namespace

QByteArray lintGitHub(const std::vector<LintFinding>& findings) {
    QByteArray out;
    for (const LintFinding& f : findings) {
        // Every severity other than Error and Warning becomes a notice.
        const QString level = f.severity == Severity::Error     ? QStringLiteral("error")
                              : f.severity == Severity::Warning ? QStringLiteral("warning")
                                                                : QStringLiteral("notice");
        out += (QStringLiteral("::") + level + QStringLiteral(" file=") + escapeProperty(f.file) +
                QStringLiteral(",line=") + QString::number(f.line) + QStringLiteral(",col=") +
                QString::number(f.column) + QStringLiteral(",title=") + escapeProperty(f.rule) +
                QStringLiteral("::") + escapeData(f.message) + u'\n')
                   .toUtf8();
    }
    return out;
}

// Text is what an unlisted format value falls through to as well.
QByteArray formatLint(const std::vector<LintFinding>& findings, LintFormat format) {
    switch (format) {
    case LintFormat::Json:
        return lintJson(findings);
    case LintFormat::GitHub:
        return lintGitHub(findings);
    case LintFormat::Text:
        break;
    }
    return lintText(findings);
}

} // namespace mw::analysis
