#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace mw::test {

// A scratch folder for one test, removed afterwards, with helpers to lay out fixture files.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Path of `relative` inside the folder (no file is created).
    QString filePath(const QString& relative) const;
    // Writes `bytes` to `relative`, creating parent folders; returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    // Creates the folder `relative` with its parents; returns the full path.
    QString mkdir(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

QByteArray readAll(const QString& path);

} // namespace mw::test
