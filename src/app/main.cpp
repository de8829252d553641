/*
 * Starts the window program. `--help` and `--version` are answered on standard output before any
 * display is opened. Otherwise the display is opened and the single-instance socket is claimed,
 * which leads to one of three outcomes: a quiet exit when another instance holds it, an error box
 * when the claim failed, or the main window. Open and raise requests reaching the instance server
 * are passed to that window, so both handlers are connected after the window exists and before the
 * event loop starts.
 */
#include "DisplayConnection.h"
#include "SingleInstance.h"
#include "StartHelp.h"
#include "gui/shell/MainWindow.h"
#include "ipc/SocketPath.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char* argv[]) {
    // --help and --version answer without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const auto answer = mw::app::informationalAnswer(arguments)) {
        // The answer is encoded in the local 8-bit encoding, the same one the arguments were
        // decoded from, and written as raw bytes.
        const QByteArray text = answer->toLocal8Bit();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        return 0;
    }
    const std::unique_ptr<QApplication> application = mw::app::openDisplay(argc, argv);
    QApplication& app = *application;
    QApplication::setApplicationName(u"Matchwright"_s);
    QApplication::setApplicationVersion(QStringLiteral(MATCHWRIGHT_VERSION));

    // The program's own command line ("-fem", "/fem", "r") is read by the main window; Qt's
    // option parser would refuse it.
    const mw::app::InstanceClaim claim =
        mw::app::claimSingleInstance(mw::ipc::instanceSocketPath());
    // Exit code 0: the other instance is left to serve the start, and this process opens no
    // window.
    if (claim.otherInstanceRuns)
        return 0;
    // A claim with neither another instance nor a server carries its reason in `error`.
    if (!claim.server) {
        QMessageBox::critical(nullptr, u"Matchwright"_s, claim.error);
        return 1;
    }

    mw::gui::MainWindow window;
    // The lambda captures `window` by reference. This holds because `window` outlives
    // `app.exec()`, and only the event loop can deliver requests.
    claim.server->setOpenHandler([&window](const mw::platform::OpenRequest& request) {
        return window.handleOpenRequest(request.fileName.value_or(QString()),
                                        request.searchTerm.value_or(QString()));
    });
    QObject::connect(claim.server.get(), &mw::ipc::InstanceServer::raiseRequested, &window,
                     [&window] { window.raiseAndActivate(); });
    window.show();
    return app.exec();
}
