#pragma once

#include "cli/CliText.h"
#include "core/transforms/TransformResult.h"

#include <QStringList>
#include <functional>

namespace mw::cli {

// How a rewrite command (sort, word, case, reorder, indent, flatten, tabs-to-spaces) treats its
// FILEs: print the one FILE's rewritten copy; write each FILE over itself; or change nothing
// and show what writing would change.
enum class RewriteMode { Print, Write, Check };

// Options and FILEs shared by the rewrite commands, read one argument at a time.
struct RewriteArgs {
    RewriteMode mode = RewriteMode::Print;
    QStringList files;
    bool bothModes = false; // --write and --check together

    // Takes `arg` when it is --write, --check or a FILE; false for any other option.
    bool take(const QString& arg);
    // One FILE to print; at least one to write or check; never both modes.
    bool valid() const;
};

using FileRewrite = std::function<transforms::TransformResult(const transforms::SourceFile&)>;

// The summary's tail for the two in-place modes.
QString inPlaceSummary();

// Prints the one FILE's rewritten text (Print), or rewriteFiles with the loss guard on, through
// `inPlace` when it is set (a form of the rewrite that keeps what the printed copy leaves out).
int printOrRewrite(const QString& command, const RewriteArgs& args, const FileRewrite& rewrite,
                   const CliOptions& options, const FileRewrite& inPlace = {});

// Writes or checks each of `args.files` in turn, a failure on one not stopping the others:
// - Write replaces each file that changes atomically, in its own encoding and line ends and with
//   its permissions, printing "rewrote FILE"; a file the rewrite cannot take stays untouched.
// - Check writes nothing and prints a unified diff for each file that would change.
// With `guarded`, a file is refused rather than written when the rewrite would drop a comment, a
// section or a value of it (InPlaceRewrite). Returns kExitOk when every file is (or, checking,
// already was) as the rewrite leaves it, kExitFindings when a file would change or could not be
// rewritten, kExitUsage when a FILE is no readable file.
int rewriteFiles(const QString& command, const RewriteArgs& args, const FileRewrite& rewrite,
                 bool guarded, const CliOptions& options);

} // namespace mw::cli
