#include "core/espanso/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <mutex>
#include <zip.h>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;

namespace {

// How many numbered names are tried before giving up.
constexpr int kMaxNameNumber = 9999;

// A write past the process's file size limit fails with an error instead of ending the program,
// so the temporary archive can still be removed.
void failWritesPastTheSizeLimit() {
#ifdef Q_OS_UNIX
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
#endif
}

QString numberedName(const QString& fileName, int number) {
    if (number < 2)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype at = dot <= 0 ? fileName.size() : dot;
    return fileName.left(at) + u"-%1"_s.arg(number) + fileName.mid(at);
}

// libzip writes no file for an archive without entries; this is the one record such an archive
// consists of: the end of the central directory with the comment.
QByteArray emptyArchive(const QByteArray& comment) {
    QByteArray bytes("PK\x05\x06", 4);
    bytes.append(16, '\0');
    const auto length = static_cast<quint16>(comment.size());
    bytes.append(static_cast<char>(length & 0xFF));
    bytes.append(static_cast<char>(length >> 8));
    return bytes + comment;
}

// Creates an empty file with a name of its own beside the archive's, with the permissions new
// files get (the archive writer keeps them); its path.
std::expected<QString, QString> reserveTemporaryName(const QString& folder,
                                                     const QString& fileName) {
    const QDir dir(folder);
    QString error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = dir.filePath(
            u"."_s + fileName +
            u".%1.part"_s.arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        error = file.errorString();
        if (QFileInfo::exists(path))
            continue; // taken: another name
        break;
    }
    return std::unexpected(error);
}

QString zipMessage(zip_t* archive) {
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

// Writes the archive to `path`, which exists and is empty.
std::expected<void, QString> writeTo(const QString& path, const QList<ArchiveEntry>& entries,
                                     const QByteArray& comment) {
    if (entries.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(emptyArchive(comment)) < 0 || !file.flush())
            return std::unexpected(file.errorString());
        file.close();
        if (file.error() != QFileDevice::NoError)
            return std::unexpected(file.errorString());
        return {};
    }
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return std::unexpected(message);
    }
    const auto fail = [archive](const QString& message) {
        zip_discard(archive);
        return std::unexpected(message);
    };
    for (const ArchiveEntry& entry : entries) {
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(entry.sourcePath).constData(), 0, -1);
        if (source == nullptr)
            return fail(entry.sourcePath + u": "_s + zipMessage(archive));
        const zip_int64_t index = zip_file_add(archive, entry.nameInArchive.toUtf8().constData(),
                                               source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(entry.sourcePath + u": "_s + zipMessage(archive));
        }
        // zlib's default level, as zip(1) uses: libzip's own default (9) costs three times the
        // time for a few per cent of size on text like this.
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) <
            0)
            return fail(entry.sourcePath + u": "_s + zipMessage(archive));
    }
    if (zip_set_archive_comment(archive, comment.constData(),
                                static_cast<zip_uint16_t>(comment.size())) < 0)
        return fail(zipMessage(archive));
    // The files are read and the archive written here, to a temporary file of libzip's own that
    // replaces `path` only when it is complete.
    if (zip_close(archive) < 0)
        return fail(zipMessage(archive));
    return {};
}

} // namespace

QString unusedFileName(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    for (int number = 1; number <= kMaxNameNumber; ++number) {
        const QString path = dir.filePath(numberedName(fileName, number));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
    return QString();
}

std::expected<QString, QString> writeZipArchive(const QString& folder, const QString& fileName,
                                                const QList<ArchiveEntry>& entries,
                                                const QByteArray& comment) {
    if (comment.size() > 0xFFFF)
        return std::unexpected(u"The archive comment is too long"_s);
    failWritesPastTheSizeLimit();
    const auto reserved = reserveTemporaryName(folder, fileName);
    if (!reserved)
        return std::unexpected(u"Cannot create the archive in %1: %2"_s.arg(
            QDir::toNativeSeparators(folder), reserved.error()));
    // The temporary file goes away on every way out unless it was renamed into place.
    const QString temporary = *reserved;
    const auto cleanUp = qScopeGuard([&temporary] { QFile::remove(temporary); });
    if (const auto written = writeTo(temporary, entries, comment); !written)
        return std::unexpected(written.error());
    // Renaming never replaces a file: a name taken meanwhile moves on to the next number.
    for (int attempt = 0; attempt < kMaxNameNumber; ++attempt) {
        const QString target = unusedFileName(folder, fileName);
        if (target.isEmpty())
            break;
        if (QFile::rename(temporary, target))
            return QDir::toNativeSeparators(target);
        if (!QFileInfo::exists(target))
            return std::unexpected(
                u"Cannot rename the archive to %1"_s.arg(QDir::toNativeSeparators(target)));
    }
    return std::unexpected(
        u"No unused name for %1 in %2"_s.arg(fileName, QDir::toNativeSeparators(folder)));
}

} // namespace mw::espanso
