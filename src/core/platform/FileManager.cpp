#include "core/platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace mw::platform {

using namespace Qt::Literals::StringLiterals;

namespace {

// A file manager that has to be started first needs a moment; beyond this the user is better
// served by the fallback than by a frozen window.
constexpr int DBusTimeoutMs = 3000;

bool showItemsOverDBus(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
        u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, DBusTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool openFolder(const QString& folder) {
    QProcess opener;
    opener.setProgram(u"xdg-open"_s);
    opener.setArguments({folder});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    return opener.startDetached();
}

} // namespace

bool ShowInExplorer(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const QString absolute = info.absoluteFilePath();
    return showItemsOverDBus(absolute) || openFolder(info.absolutePath());
}

} // namespace mw::platform
