/*
 * Carries out the modes shared by the rewrite commands. RewriteArgs collects the mode and FILEs
 * one argument at a time. printOrRewrite either prints one FILE's transform or hands every FILE to
 * rewriteFiles. For each FILE, rewriteOne reads the file, runs the transform and turns the result
 * into bytes with inPlaceBytes; it then stops if nothing changed, prints a diff, or writes the
 * file atomically.
 */
#include "cli/RewriteInPlace.h"

#include "cli/TransformOutput.h"
#include "core/text/AtomicFile.h"
#include "core/text/FileRead.h"
#include "core/text/TextFile.h"
#include "core/text/UnifiedDiff.h"
#include "core/transforms/InPlaceRewrite.h"

#include <algorithm>
#include <optional>

namespace mw::cli {

bool RewriteArgs::take(const QString& arg) {
    if (arg == QStringLiteral("--write") || arg == QStringLiteral("--check")) {
        const RewriteMode wanted =
            arg == QStringLiteral("--write") ? RewriteMode::Write : RewriteMode::Check;
        // Asking for the other mode after one was chosen sets bothModes for good. Repeating the
        // same mode, as in --write --write, does not.
        bothModes = bothModes || (mode != RewriteMode::Print && mode != wanted);
        mode = wanted;
        return true;
    }
    // Options other than the two modes are left to the caller to report.
    if (arg.startsWith(u'-'))
        return false;
    files.append(arg);
    return true;
}

bool RewriteArgs::valid() const {
    if (bothModes)
        return false;
    // Print needs exactly one FILE, while Write and Check need at least one, so "--check a.yml
    // b.yml" is valid.
    return mode == RewriteMode::Print ? files.size() == 1 : !files.isEmpty();
}

namespace {

struct RewriteSource {
    QString path;
    QByteArray bytes;
};

// The file a rewrite reads, or nothing after saying why on standard error (a usage error).
std::optional<RewriteSource> readRewriteSource(const QString& command, const QString& file,
                                               const CliOptions& options) {
    const QString path = transformInputPath(command, file, options);
    // transformInputPath signals failure with an empty path.
    if (path.isEmpty())
        return std::nullopt;
    auto bytes = text::readFileBytes(path);
    if (!bytes) {
        printErr(QStringLiteral("%1: %2: %3\n").arg(command, file, bytes.error()), options);
        return std::nullopt;
    }
    return RewriteSource{path, std::move(*bytes)};
}

int rewriteOne(const QString& command, const QString& file, RewriteMode mode,
               const FileRewrite& rewrite, bool guarded, const CliOptions& options) {
    auto source = readRewriteSource(command, file, options);
    // An unreadable FILE exits with kExitUsage, while a transform failure exits with
    // kExitFindings.
    if (!source)
        return kExitUsage;
    const QByteArray& bytes = source->bytes;
    const QString& path = source->path;
    const transforms::TransformResult result = rewrite(transforms::sourceFileOf(path, bytes));
    if (!result) {
        printErr(QStringLiteral("%1: %2: cannot be rewritten:\n").arg(command, file), options);
        printTransformFailure(result.error(), options);
        return kExitFindings;
    }
    const auto rewritten = transforms::inPlaceBytes(bytes, result->body(), guarded);
    // With guarded, inPlaceBytes can refuse the result; the refusal arrives as an error message
    // and the file stays untouched.
    if (!rewritten) {
        printErr(QStringLiteral("%1: %2: cannot be rewritten: %3\n")
                     .arg(command, file, rewritten.error()),
                 options);
        return kExitFindings;
    }
    // Bytes are compared rather than decoded text, so a file already in its rewritten form exits
    // with kExitOk in both modes and is never written.
    if (*rewritten == bytes)
        return kExitOk;
    if (mode == RewriteMode::Check) {
        // The diff is taken between the decoded texts, with the FILE argument as both file names.
        printOut(text::unifiedDiff(text::decodeTextBytes(bytes), text::decodeTextBytes(*rewritten),
                                   file, file),
                 options);
        return kExitFindings;
    }
    if (auto written = text::writeFileAtomic(path, *rewritten); !written) {
        printErr(QStringLiteral("%1: %2: not written: %3\n").arg(command, file, written.error()),
                 options);
        return kExitFindings;
    }
    // Only files actually written get a "rewrote" line.
    printOut(QStringLiteral("rewrote %1\r\n").arg(file), options);
    return kExitOk;
}

} // namespace

int rewriteFiles(const QString& command, const RewriteArgs& args, const FileRewrite& rewrite,
                 bool guarded, const CliOptions& options) {
    int exitCode = kExitOk;
    // A failure does not stop the loop. std::max keeps the highest exit code seen, so a single
    // failing file decides the result.
    for (const QString& file : args.files)
        exitCode =
            std::max(exitCode, rewriteOne(command, file, args.mode, rewrite, guarded, options));
    return exitCode;
}

QString inPlaceSummary() {
    return QStringLiteral("; --write rewrites each FILE in place, --check prints what that would "
                          "change and exits 1 if anything");
}

int printOrRewrite(const QString& command, const RewriteArgs& args, const FileRewrite& rewrite,
                   const CliOptions& options, const FileRewrite& inPlace) {
    if (args.mode != RewriteMode::Print)
        return rewriteFiles(command, args, inPlace ? inPlace : rewrite, true, options);
    // Relies on the caller having passed valid(), which leaves exactly one FILE in Print mode.
    auto source = readRewriteSource(command, args.files.front(), options);
    if (!source)
        return kExitUsage;
    return printTransformResult(
        rewrite(transforms::sourceFileOf(source->path, std::move(source->bytes))), options);
}

} // namespace mw::cli
