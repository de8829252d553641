/*
 * A single worker thread, started in the constructor, drains a queue of write and remove jobs
 * guarded by one mutex. wake_ signals new work or stopping; idle_ signals that the queue has
 * emptied and no job is running. busy_ covers the time a job has left the queue but is still being
 * performed, so flush waits for that job and busy reports it.
 */
#include "core/recovery/SwapWriter.h"

#include "core/text/AtomicFile.h"

#include <QFile>
#include <algorithm>

namespace mw::recovery {

SwapWriter::SwapWriter(FailureHandler onFailure)
    : onFailure_(std::move(onFailure)), thread_([this] { run(); }) {}

// run() keeps taking jobs after stopping_ is set and returns only once the queue is empty, so join
// waits for every pending job.
SwapWriter::~SwapWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SwapWriter::write(const QString& path, SwapRecord record) {
    enqueue({path, std::move(record)});
}

void SwapWriter::remove(const QString& path) {
    enqueue({path, std::nullopt});
}

void SwapWriter::enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Earlier waiting jobs for the same path are dropped and the new one goes to the back, so
        // a file has at most one waiting job, and it reflects the latest call.
        std::erase_if(jobs_, [&job](const Job& waiting) { return waiting.path == job.path; });
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SwapWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool SwapWriter::busy() {
    std::lock_guard lock(mutex_);
    return busy_ || !jobs_.empty();
}

void SwapWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            // Stopping with nothing left to do.
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The lock is released for the disk work so write, remove and busy calls from other
        // threads are not held up by it.
        lock.unlock();
        perform(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

void SwapWriter::perform(const Job& job) {
    if (!job.record) {
        // Removing a file that is already gone is not reported as a failure.
        QFile file(job.path);
        if (file.exists() && !file.remove() && onFailure_)
            onFailure_(job.path, file.errorString());
        return;
    }
    const auto written = text::writeFileAtomic(job.path, encodeSwap(*job.record));
    if (!written) {
        if (onFailure_)
            onFailure_(job.path, written.error());
        return;
    }
    // Owner-only permissions are set after the atomic write has put the file in place.
    QFile::setPermissions(job.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace mw::recovery
