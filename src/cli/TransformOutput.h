#pragma once

#include "cli/CliText.h"
#include "core/transforms/TransformResult.h"

namespace mw::cli {

// Prints a transform's text (the new tab's content) and returns kExitOk, or prints the failure
// to standard error (a message's text, or a report with its status line) and returns
// kExitFindings.
int printTransformResult(transforms::TransformResult result, const CliOptions& options);

// Prints why a transform produced no text to standard error.
void printTransformFailure(const transforms::TransformFailure& failure, const CliOptions& options);

// Prints a long text built with CR LF line ends.
void printTransformText(const QString& crlfText, const CliOptions& options);

// The absolute path of FILE as the header names it, or empty after printing why FILE is no
// readable file (the caller then exits with kExitUsage).
QString transformInputPath(const QString& command, const QString& file, const CliOptions& options);

} // namespace mw::cli
