#include "core/text/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace mw::text {

namespace {

// The path whose directory entry gets replaced: a symlink is followed (also a chain of them, and
// a dangling one, whose target is created) so that the link itself survives the rename.
QString resolveWriteTarget(const QString& path) {
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return info.symLinkTarget();
}

} // namespace

std::expected<void, QString> writeFileAtomic(const QString& path, const QByteArray& bytes) {
    QSaveFile file(resolveWriteTarget(path));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString message = file.errorString();
        file.cancelWriting();
        return std::unexpected(message);
    }
    if (!file.commit())
        return std::unexpected(file.errorString());
    return {};
}

} // namespace mw::text
