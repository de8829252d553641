#include "core/platform/ProcessLookup.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <climits>
#include <unistd.h>

namespace mw::platform {

using namespace Qt::Literals::StringLiterals;

namespace {

// The target of a symlink exactly as stored (QFileInfo would make it absolute and clean it).
QString readLink(const QString& path) {
    char buffer[PATH_MAX];
    const QByteArray encoded = QFile::encodeName(path);
    const ssize_t length = ::readlink(encoded.constData(), buffer, sizeof buffer);
    if (length <= 0)
        return QString();
    return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
}

QString imagePathUnder(const QString& procRoot, const QString& pid) {
    QString target = readLink(procRoot + u'/' + pid + u"/exe"_s);
    // The kernel marks an executable removed or replaced after the start.
    const QString deleted = u" (deleted)"_s;
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

QString commandName(const QString& procRoot, const QString& pid) {
    QFile file(procRoot + u'/' + pid + u"/comm"_s);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

quint32 findProcessByNameUnder(const QString& procRoot, const QString& name) {
    if (name.isEmpty())
        return 0;
    QList<quint32> pids;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const uint pid = entry.toUInt(&ok, 10);
        if (ok && pid > 0)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());

    for (const quint32 pid : pids) {
        const QString id = QString::number(pid);
        const QString image = imagePathUnder(procRoot, id);
        if (sameName(image, name) || sameName(image.section(u'/', -1), name) ||
            sameName(commandName(procRoot, id), name))
            return pid;
    }
    return 0;
}

quint32 FindProcessByName(const QString& name) {
    return findProcessByNameUnder(u"/proc"_s, name);
}

QString GetProcessImagePath(quint32 pid) {
    if (pid == 0)
        return QString();
    return imagePathUnder(u"/proc"_s, QString::number(pid));
}

} // namespace mw::platform
