#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace mw::platform {

// The names of the regular files (or links to them) directly in `folder` whose names end in
// `suffix`, letter case ignored; hidden files included, folders, devices, pipes and sockets
// left out. In name order, letter case ignored. Empty when the folder cannot be read.
QStringList regularFilesNamed(const QString& folder, QStringView suffix);

// Reads a regular file block by block. Anything else (a folder, a pipe, a device) is refused
// when it is opened, so a read can never wait for a writer.
class BlockReader {
public:
    explicit BlockReader(const QString& path);
    ~BlockReader();
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    bool isOpen() const;
    // Reads up to `capacity` bytes; 0 at the end of the file, -1 on a failure.
    qsizetype read(char* into, qsizetype capacity);

private:
    struct Handle;
    Handle* handle_;
};

} // namespace mw::platform
