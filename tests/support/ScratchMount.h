#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace mw::test {

// A small in-memory file system mounted at an empty folder for one test (a full disk, a
// read-only disk); mounting needs root's rights, so callers skip when `mounted()` is false.
class ScratchMount {
public:
    ScratchMount(const QString& folder, const char* options) : path_(QFile::encodeName(folder)) {
        mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", 0, options) == 0;
    }
    ~ScratchMount() {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    // Makes the file system read-only (true when it worked).
    bool makeReadOnly() {
        return ::mount("tmpfs", path_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray path_;
    bool mounted_ = false;
};

} // namespace mw::test
