#pragma once

#include "core/transforms/KeptComments.h"
#include "core/transforms/TransformResult.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace mw::transforms {

// The entries of the "Reorder keys" list, each standing for one or more match keys.
enum class KeyEntry { Label, Replace, SearchTerms, Word, PropagateCase, UppercaseStyle, ForceMode };

// The list as it starts: label, replace, search_terms, word/left_word/right_word,
// propagate_case, uppercase_style, force_mode.
QList<KeyEntry> defaultKeyOrder();
// The entry as the list shows it ("word/left_word/right_word" for Word).
QString keyEntryText(KeyEntry entry);
// The entries named by `texts`, which must name each of the seven exactly once.
std::optional<QList<KeyEntry>> keyOrderFromTexts(const QStringList& texts);

// Puts the keys of every match into `order`: in a block mapping after the first key that is not
// listed, in a flow mapping after all keys that are not listed; listed values are rewritten
// (label and replace double-quoted or literal, search_terms items and the other entries'
// scalars without fixed style). The result holds the header and the matches section, every
// match at "  - " with its keys in column 5, block sequences two columns right of their key.
// Fails with a parser report when the file does not load, and with a message when an item of
// `matches` is not a mapping. With CommentPolicy::Keep the file's comments are written by the
// nodes they belong to (KeptComments.h) and, where the section's lines can be told apart, the
// rest of the file stands around the section as it was.
TransformResult reorderKeys(const SourceFile& file, const QList<KeyEntry>& order,
                            CommentPolicy comments = CommentPolicy::Exclude);
TransformResult reorderKeys(const QString& path, const QList<KeyEntry>& order);

} // namespace mw::transforms
