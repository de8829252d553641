#pragma once

#include "core/workspace/TextSearch.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace mw::workspace {

// Searches the document for `text`: forward, the first match starting at or after `from`;
// backward, the last match starting at or before `from`.
using SpanFinder =
    std::function<std::optional<FoundSpan>(const QString& text, qsizetype from, bool backward)>;

// Incremental search: each typed piece extends the search text and the match is looked for
// again where the current one starts, so it grows in place while it can; Backspace takes back
// the last piece and returns to the match that text had. Text that is not found is still
// kept (and shown); the match then stays where it was.
class IncrementalSearch {
public:
    IncrementalSearch(qsizetype caret, bool backward) : caret_(caret), backward_(backward) {}

    QString text() const;
    bool backward() const { return backward_; }
    // The match of the current text, or of the longest found prefix of it.
    std::optional<FoundSpan> match() const;
    // Whether the whole current text was found.
    bool found() const { return steps_.empty() || steps_.back().found; }

    void type(QStringView typed, const SpanFinder& find);
    // False when there was nothing to take back.
    bool backspace();

private:
    struct Step {
        QString typed;
        std::optional<FoundSpan> match;
        bool found;
    };
    qsizetype caret_;
    bool backward_;
    std::vector<Step> steps_;
};

} // namespace mw::workspace
