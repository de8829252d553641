#pragma once

#include <system_error>
#include <thread>

namespace mw::platform {

// Runs `first` on a second thread and `second` on this one, and returns when both are done.
// Where no thread can be started, both run here, one after the other: the work is the same,
// only slower.
template <typename First, typename Second> void runOnTwoCores(First&& first, Second&& second) {
    std::jthread other;
    try {
        other = std::jthread(first);
    } catch (const std::system_error&) {
        first();
        second();
        return;
    }
    second();
}

} // namespace mw::platform
