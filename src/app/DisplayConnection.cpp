/*
 * Opens the QApplication while a temporary Qt message handler is installed. Non-fatal messages are
 * stored in a local list during construction and replayed through qt_message_output afterwards. A
 * fatal message, which the platform layer sends when it cannot start, is replaced by one line from
 * noDisplayMessage followed by exit code 1. The two globals are set only inside openDisplay.
 */
#include "DisplayConnection.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace mw::app {

namespace {

// Messages that arrive while the platform layer starts are held back: when it fails they are
// its reasons (already summed up in one line), when it works they are shown as usual.
std::vector<std::pair<QtMsgType, QString>>* heldMessages = nullptr;
// Kept so that the handler that was active before can be put back once construction ends.
QtMessageHandler previousHandler = nullptr;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (heldMessages != nullptr)
            heldMessages->emplace_back(type, text);
        return;
    }
    Q_UNUSED(context);
    const QByteArray line =
        noDisplayMessage(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"))
            .toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    // _Exit skips destructors and atexit handlers, so the half-built application is never torn
    // down.
    std::_Exit(1);
}

} // namespace

QString noDisplayMessage(const QString& display, const QString& waylandDisplay) {
    QString reason;
    // With DISPLAY=":0" the line names ":0". With DISPLAY unset and WAYLAND_DISPLAY set, it names
    // the Wayland value.
    if (display.isEmpty() && waylandDisplay.isEmpty())
        reason = QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    else
        reason = QStringLiteral("cannot open the display %1")
                     .arg(display.isEmpty() ? waylandDisplay : display);
    return QStringLiteral("matchwright: ") + reason +
           QStringLiteral("; start it in a desktop session, or use matchwright-cli\n");
}

std::unique_ptr<QApplication> openDisplay(int& argc, char** argv) {
    std::vector<std::pair<QtMsgType, QString>> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdWhileStarting);
    // The platform layer loads inside this constructor, so the handler must already be in place.
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    // Messages are replayed with an empty context, so their file and line details are not kept.
    for (const auto& [type, text] : held) {
        const QMessageLogContext context;
        qt_message_output(type, context, text);
    }
    return app;
}

} // namespace mw::app
