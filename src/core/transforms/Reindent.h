#pragma once

#include "core/transforms/KeptComments.h"
#include "core/transforms/TransformResult.h"

namespace mw::transforms {

// "Indent current file with 2 spaces" (Standard: items under top-level keys from column 3) or
// "Flatten current file - no spaces" (Flatten: from column 1).
enum class IndentMode { Standard, Flatten };

// Writes the whole document back with indentation 2 and no line width limit, an empty line
// above every line holding a match-start string, under an explanatory header. Fails with a
// parser report when the file does not load or cannot be written. With CommentPolicy::Keep the
// file's comments are written by the nodes they belong to (KeptComments.h) and the header does
// not say they were excluded.
TransformResult reindentFile(const SourceFile& file, IndentMode mode,
                             CommentPolicy comments = CommentPolicy::Exclude);
TransformResult reindentFile(const QString& path, IndentMode mode);

} // namespace mw::transforms
