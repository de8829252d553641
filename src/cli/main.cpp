#include "cli/Commands.h"

#include <QCoreApplication>

namespace {

const char* const kUsage =
    "usage: matchwright-cli [--crlf] COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  check [--recursive] FOLDER   report match files the YAML parser rejects, with line and\n"
    "                               column (exit 0: none, 1: some, 2: usage or I/O error)\n"
    "  text-to-hex                  standard input to \\x escapes on standard output\n"
    "  text-to-unicode              standard input to \\u escapes\n"
    "  hex-to-text                  \\x escapes back to text\n"
    "  unicode-to-text              \\u and \\U escapes back to text\n"
    "\n"
    "Options:\n"
    "  --crlf       end the lines of reports with CR LF instead of \"\\n\"\n"
    "  --help       show this help\n"
    "  --version    show the version\n";

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("matchwright-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MATCHWRIGHT_VERSION));

    mw::cli::CliOptions options;
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.removeAll(QStringLiteral("--crlf")) > 0)
        options.crlf = true;

    if (args.isEmpty()) {
        mw::cli::printErr(QString::fromLatin1(kUsage), options);
        return mw::cli::kExitUsage;
    }
    const QString command = args.takeFirst();
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h") ||
        command == QStringLiteral("help")) {
        mw::cli::printOut(QString::fromLatin1(kUsage), options);
        return mw::cli::kExitOk;
    }
    if (command == QStringLiteral("--version")) {
        mw::cli::printOut(QStringLiteral("matchwright-cli " MATCHWRIGHT_VERSION "\n"), options);
        return mw::cli::kExitOk;
    }
    if (command == QStringLiteral("check"))
        return mw::cli::runCheck(args, options);
    if (command == QStringLiteral("text-to-hex") || command == QStringLiteral("text-to-unicode") ||
        command == QStringLiteral("hex-to-text") || command == QStringLiteral("unicode-to-text"))
        return mw::cli::runEscapeConversion(command, args, options);

    mw::cli::printErr(QStringLiteral("matchwright-cli: unknown command '%1'\n\n").arg(command) +
                          QString::fromLatin1(kUsage),
                      options);
    return mw::cli::kExitUsage;
}
