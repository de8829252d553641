#pragma once

#include <atomic>

namespace mw::analysis {

// Shared between a folder-wide run and the window that waits for it: the run counts the files
// it has finished and stops starting new ones once `cancel` is set. A window runs the analysis
// on a worker thread, polls `filesDone` / `filesTotal` for its progress dialog and sets
// `cancel` from the dialog's button; the run then returns with its `cancelled` flag set.
struct RunProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> filesDone{0};
    std::atomic<int> filesTotal{0};

    bool cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

} // namespace mw::analysis
