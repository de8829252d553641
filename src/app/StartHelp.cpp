/*
 * Supplies the help and version texts of the GUI program and decides whether the command line asks
 * only for one of them. In that case the caller prints the returned text instead of starting
 * normally.
 */
#include "StartHelp.h"

namespace mw::app {

QString guiHelpText() {
    return QStringLiteral(
        "usage: matchwright [FILE [r]]\n"
        "       matchwright -fem TEXT\n"
        "       matchwright --help | --version\n"
        "\n"
        "Matchwright is an editor and toolbox for the match files of Espanso, the text\n"
        "expander. Its command line twin for scripts is matchwright-cli.\n"
        "\n"
        "Arguments:\n"
        "  FILE         open FILE in an editor tab\n"
        "  FILE r       the same, in a read-only run: every document of this run is read-only\n"
        "  -fem TEXT    list the match files of the active folder that contain TEXT (also /fem)\n"
        "  --help       show this help and exit\n"
        "  --version    show the version and exit\n"
        "\n"
        "One window runs per user: a second start brings it to the front and opens nothing.\n"
        "Settings are kept in Matchwright.ini beside the program when that file exists, else in\n"
        "$XDG_CONFIG_HOME/matchwright/Matchwright.ini (default ~/.config).\n"
        "\n"
        "Examples:\n"
        "  matchwright ~/.config/espanso/match/base.yml\n"
        "  matchwright base.yml r\n"
        "  matchwright -fem :date\n");
}

QString guiVersionText() {
    // MATCHWRIGHT_VERSION is joined to the literals at compile time, so the build must define it
    // as a string literal.
    return QStringLiteral("matchwright " MATCHWRIGHT_VERSION "\n");
}

std::optional<QString> informationalAnswer(const QStringList& arguments) {
    // "-h" is taken only where a file name would stand: after "-fem" it is a text to find.
    if (!arguments.isEmpty() && arguments.front() == QStringLiteral("-h"))
        return guiHelpText();
    // The arguments are scanned in order and the first of --help or --version wins, so "--version
    // --help" gives the version text. Unlike "-h", these flags are taken in any position, even
    // after -fem.
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--help"))
            return guiHelpText();
        if (argument == QStringLiteral("--version"))
            return guiVersionText();
    }
    // An empty result means the arguments ask for a normal start.
    return std::nullopt;
}

} // namespace mw::app
