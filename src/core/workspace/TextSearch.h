#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace mw::workspace {

// A found text: its start and end in the document (whatever unit the finder counts in).
struct FoundSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const FoundSpan&) const = default;
};

// How an occurrence must look like the search text.
struct MatchRules {
    bool caseSensitive = false;
    // The occurrence is a word of its own at both ends: at each end the character inside or the
    // character outside is not a word character, so "foo" is not found in "food" while ":foo"
    // is found in "a:foo".
    bool wholeWord = false;
};

// The find and replace dialogs' state, which "Search next", the incremental search and the
// next opening of a dialog continue with.
struct FindOptions {
    QString text;
    QString replacement;
    bool caseSensitive = false;
    bool wholeWord = false;
    bool backward = false;
    // Where a search starts: at the caret, or at the start of the document (its end when
    // searching backward); a replacement reaches from there to the end (start) of the document.
    bool fromCaret = true;

    MatchRules rules() const { return {caseSensitive, wholeWord}; }
};

// What the user chose in a find or replace dialog.
enum class FindAction { FindNext, Replace, ReplaceAll };

struct FindRequest {
    FindOptions options;
    FindAction action = FindAction::FindNext;
};

// Letters, digits, "_", and the "$" and "#" of Espanso's variables and hashtag triggers: the
// editor's word characters.
bool isWordCharacter(char32_t c);

// Forward: the first occurrence of `needle` that starts at or after `from`; backward: the last
// one that starts at or before `from`. Both within `text` (indexes in UTF-16 units).
std::optional<FoundSpan> findText(QStringView text, QStringView needle, qsizetype from,
                                  bool backward, MatchRules rules);

// Every occurrence inside [from, to) (to < 0: the end; left to right, none overlapping) replaced by
// `with`, as one change of the text: the part [start, end) of the original text is to be replaced
// by `text`. Nothing (count 0) when there is no occurrence.
struct ReplacedText {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
    qsizetype count = 0;
};
ReplacedText replaceAll(QStringView text, QStringView needle, QStringView with, MatchRules rules,
                        qsizetype from = 0, qsizetype to = -1);

} // namespace mw::workspace
