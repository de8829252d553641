#pragma once

#include "core/recovery/SwapRecord.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace mw::recovery {

// Writes and removes swap files on a thread of its own, one job at a time and in the order
// asked, so the window never waits for the disk. A job for a file replaces the jobs for that
// file still waiting: only the newest copy is worth writing, and a removal after a write must
// not be overtaken by it. Each write replaces the file atomically (a temporary file, then a
// rename), so a copy on disk is always whole.
class SwapWriter {
public:
    // Called on the writer's thread with the file and the system's message when a job fails.
    using FailureHandler = std::function<void(const QString& path, const QString& message)>;

    explicit SwapWriter(FailureHandler onFailure = {});
    // Finishes the jobs asked so far, then stops.
    ~SwapWriter();
    SwapWriter(const SwapWriter&) = delete;
    SwapWriter& operator=(const SwapWriter&) = delete;

    void write(const QString& path, SwapRecord record);
    void remove(const QString& path);
    // Waits until every job asked so far is done.
    void flush();
    // True while a job waits or runs.
    bool busy();

private:
    struct Job {
        QString path;
        std::optional<SwapRecord> record; // none: remove the file
    };
    void enqueue(Job job);
    void run();
    void perform(const Job& job);

    FailureHandler onFailure_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace mw::recovery
