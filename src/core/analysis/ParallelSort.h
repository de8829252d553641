#pragma once

#include "core/platform/TwoCores.h"

#include <QThread>
#include <algorithm>
#include <iterator>
#include <vector>

namespace mw::analysis {

// Sorts [first, last) by `less` with a second core when there is one: each half on its own
// thread, then one merge. `less` must be a total order (no two elements equivalent), so the
// result is exactly what one sort gives; it must be safe to call from two threads at once.
template <typename Element, typename Less>
void parallelSort(std::vector<Element>& elements, const Less& less) {
    constexpr std::size_t kWorthSplitting = 1 << 14;
    if (elements.size() < kWorthSplitting || QThread::idealThreadCount() < 2) {
        std::sort(elements.begin(), elements.end(), less);
        return;
    }
    const auto middle = elements.begin() + static_cast<std::ptrdiff_t>(elements.size() / 2);
    platform::runOnTwoCores([&] { std::sort(elements.begin(), middle, less); },
                            [&] { std::sort(middle, elements.end(), less); });
    std::vector<Element> merged;
    merged.reserve(elements.size());
    std::merge(elements.begin(), middle, middle, elements.end(), std::back_inserter(merged), less);
    elements = std::move(merged);
}

} // namespace mw::analysis
