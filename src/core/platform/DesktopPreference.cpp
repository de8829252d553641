/*
 * Asks the freedesktop settings portal for the desktop's colour scheme over the session bus and
 * maps the answer onto ColorScheme.
 */
#include "core/platform/DesktopPreference.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

using namespace Qt::Literals::StringLiterals;

namespace mw::platform {

ColorScheme colorSchemeFromPortalValue(const QVariant& value) {
    QVariant inner = value;
    // The portal wraps the value in one or two variants depending on its version.
    for (int depth = 0; depth < 3 && inner.canConvert<QDBusVariant>() &&
                        inner.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    // A value that does not convert to a number, such as a string, counts as no preference.
    if (!ok)
        return ColorScheme::NoPreference;
    return scheme == 1   ? ColorScheme::Dark
           : scheme == 2 ? ColorScheme::Light
                         : ColorScheme::NoPreference;
}

std::optional<ColorScheme> desktopColorScheme(int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        u"org.freedesktop.portal.Desktop"_s, u"/org/freedesktop/portal/desktop"_s,
        u"org.freedesktop.portal.Settings"_s, u"Read"_s);
    call << u"org.freedesktop.appearance"_s << u"color-scheme"_s;
    // Blocks for up to timeoutMs; an error reply, a timeout or an empty reply gives nullopt,
    // whereas NoPreference means the portal did answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return colorSchemeFromPortalValue(reply.arguments().constFirst());
}

} // namespace mw::platform
