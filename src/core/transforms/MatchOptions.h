#pragma once

#include "core/transforms/KeptComments.h"
#include "core/transforms/TransformResult.h"

namespace mw::transforms {

// The option "Add word trigger to all matches" or "Apply case propagation to all matches"
// gives every match.
enum class MatchOption { Word, PropagateCase };

// Adds `word: true` or `propagate_case: true` to every match mapping that has neither `regex`
// nor the key (a match with `left_word` or `right_word` but no `word` gets `word` too), moves
// replace, label and a sequence-valued search_terms to the end of every match (replace and
// label double-quoted, or literal where they were), and writes the whole document back with
// indentation 4, an empty line and "  - " in front of every match, under an explanatory header.
// Fails with "No matches section" when the file has no "matches:", or with a parser report.
// With CommentPolicy::Keep the file's comments are written by the nodes they belong to
// (KeptComments.h) and the header does not say they were excluded.
TransformResult addOptionToAllMatches(const SourceFile& file, MatchOption option,
                                      CommentPolicy comments = CommentPolicy::Exclude);
// The same for the saved file at `path`.
TransformResult addOptionToAllMatches(const QString& path, MatchOption option);

} // namespace mw::transforms
