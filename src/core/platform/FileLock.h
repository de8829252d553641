#pragma once

#include <QString>
#include <memory>

namespace mw::platform {

// An exclusive lock on a file, held while the object lives. The system drops it when the process
// ends in any way (a crash, a kill, a power cut), so a lock that cannot be taken means a running
// process holds it, never a dead one. Locks are per open file: a second lock on the same file
// fails in the same process too.
class FileLock {
public:
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const QString& path() const { return path_; }
    // Deletes the file while still holding it, so no other process takes it over in between.
    bool removeFile();

    struct Attempt {
        std::unique_ptr<FileLock> lock; // set when the lock was taken
        bool heldElsewhere = false;     // another open of the file holds it
        QString error;                  // why it could not be tried (missing file, no access)
    };
    // Tries once, without waiting. `create`: a missing file is created (mode 0600); otherwise a
    // missing file is an error. A symbolic link is refused.
    static Attempt tryLock(const QString& path, bool create);

private:
    struct Handle;
    FileLock(QString path, std::unique_ptr<Handle> handle);

    QString path_;
    std::unique_ptr<Handle> handle_;
};

} // namespace mw::platform
