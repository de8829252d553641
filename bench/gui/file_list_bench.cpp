// Times refilling the file list panel for a folder: the listing, the locale sort and the rows.
// Usage: file_list_bench SETTINGS_FILE  (the active folder comes from the settings file)
#include "gui/shell/MainWindow.h"
#include "gui/workspace/FileListPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: file_list_bench SETTINGS_FILE\n");
        return 2;
    }
    mw::gui::MainWindow window({args.front(), QStringList(), nullptr});
    constexpr int kRounds = 20;
    QElapsedTimer timer;
    timer.start();
    int rows = 0;
    for (int i = 0; i < kRounds; ++i)
        rows = window.fileList().refill();
    std::printf("rows=%d refill=%.1f ms\n", rows,
                static_cast<double>(timer.nsecsElapsed()) / 1e6 / kRounds);
    return 0;
}
