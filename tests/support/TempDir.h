#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace mw::test {

// A scratch folder for one test, removed afterwards, with helpers to lay out fixture files.
class TempDir {
public:
    TempDir();
    // Removes the folder with everything in it, also names Qt cannot list (not UTF-8) and
    // folders left without permissions.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    QString path() const { return dir_.path(); }
    // Path of `relative` inside the folder (no file is created).
    QString filePath(const QString& relative) const;
    // Writes `bytes` to `relative`, creating parent folders; returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    // Creates the folder `relative` with its parents; returns the full path.
    QString mkdir(const QString& relative) const;
    // Special files at `relative` (parents created); each returns the full path.
    QString fifo(const QString& relative) const;
    QString socket(const QString& relative) const;
    QString symlink(const QString& relative, const QString& target) const;
    // A file whose name is the raw bytes `name` (which need not be UTF-8) directly in the folder;
    // returns its full path's bytes.
    QByteArray writeRawName(const QByteArray& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

QByteArray readAll(const QString& path);

} // namespace mw::test
