#include "gui/shell/TfMain.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Matchwright"));
    QApplication::setApplicationVersion(QStringLiteral(MATCHWRIGHT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor and toolbox for Espanso match files"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A match file to open."));
    parser.process(app);

    mw::gui::TfMain window;
    window.show();
    return app.exec();
}
