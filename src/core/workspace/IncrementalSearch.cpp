/*
 * Keeps one step per typed piece with the match reached and whether the text so far was found; the
 * search text joins the pieces and the match is the last step's, so backspace only has to drop a
 * step.
 */
#include "core/workspace/IncrementalSearch.h"

namespace mw::workspace {

QString IncrementalSearch::text() const {
    QString joined;
    for (const Step& step : steps_)
        joined += step.typed;
    return joined;
}

std::optional<FoundSpan> IncrementalSearch::match() const {
    return steps_.empty() ? std::nullopt : steps_.back().match;
}

void IncrementalSearch::type(QStringView typed, const SpanFinder& find) {
    if (typed.isEmpty())
        return;
    const std::optional<FoundSpan> current = match();
    const QString wanted = text() + typed.toString();
    // Once a prefix failed, longer texts cannot be found either.
    std::optional<FoundSpan> next;
    if (found())
        next = find(wanted, current ? current->start : caret_, backward_);
    steps_.push_back({typed.toString(), next ? next : current, next.has_value()});
}

bool IncrementalSearch::backspace() {
    if (steps_.empty())
        return false;
    steps_.pop_back();
    return true;
}

} // namespace mw::workspace
