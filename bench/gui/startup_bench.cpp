// Starts the main window on a given settings file, lets it finish its first show (which opens a
// file named on the command line), then quits: timed from outside, it measures process start to
// the window shown, with or without a large file opened into a tab.
// Usage: startup_bench SETTINGS_FILE [FILE]
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: startup_bench SETTINGS_FILE [FILE]\n");
        return 2;
    }
    mw::gui::MainWindow window({args.front(), args.mid(1), nullptr});
    window.show();
    QTimer::singleShot(0, &app, [&window, &app] {
        std::printf("tabs=%d\n", window.documents().count());
        app.quit();
    });
    const int code = QApplication::exec();
    return code;
}
