// The help texts: the main help lists every command with an example, and each command answers
// "COMMAND --help" with its own usage instead of refusing the option.
#include "cli/CliRun.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using mw::test::runCli;

namespace {

// The command names of the main help's list, in its order.
QStringList listedCommands(const QString& help) {
    QStringList names;
    static const QRegularExpression entry(QStringLiteral("^  ([a-z][a-z0-9-]*)"),
                                          QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(help); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

} // namespace

TEST(CliHelp, EveryCommandHasAnExampleAndItsOwnHelp) {
    const auto main = runCli({QStringLiteral("--help")});
    ASSERT_EQ(main.exitCode, 0);
    const QString help = QString::fromUtf8(main.out);
    const QStringList names = listedCommands(help);
    ASSERT_GE(names.size(), 20) << help.toStdString();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The example line follows the command's entry before the next entry begins; it runs
        // the command (perhaps at the end of a pipe).
        const QString uses = QStringLiteral("matchwright-cli ") + name + QStringLiteral("( |$)");
        const qsizetype at = help.indexOf(QStringLiteral("\n  ") + name);
        const qsizetype next =
            help.indexOf(QRegularExpression(QStringLiteral("\n  [a-z]")), at + 1);
        EXPECT_TRUE(help.mid(at, next - at)
                        .contains(QRegularExpression(QStringLiteral("\n      e\\.g\\. .*") + uses,
                                                     QRegularExpression::MultilineOption)))
            << "no example for '" << name.toStdString()
            << "': give its registerCommand() an example command line";

        const auto own = runCli({name, QStringLiteral("--help")});
        EXPECT_EQ(own.exitCode, 0);
        EXPECT_EQ(own.err, QByteArray());
        const QString text = QString::fromUtf8(own.out);
        EXPECT_TRUE(text.startsWith(QStringLiteral("usage: matchwright-cli [--crlf] ") + name))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\nExample:\n  .*") + uses,
                                                     QRegularExpression::MultilineOption)))
            << text.toStdString();
        EXPECT_EQ(runCli({QStringLiteral("help"), name}).out, own.out);
    }
}

TEST(CliHelp, HelpAnywhereAfterTheCommandAndNothingIsRun) {
    // With --help after operands the command prints its usage and does not run: no output file
    // is written, no error about the missing file is reported.
    const auto result =
        runCli({QStringLiteral("export-csv"), QStringLiteral("/nonexistent.yml"),
                QStringLiteral("--out"), QStringLiteral("/nonexistent"), QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.startsWith("usage: matchwright-cli [--crlf] export-csv FILE --out DIR"));
    EXPECT_EQ(result.err, QByteArray());

    const auto unknown = runCli({QStringLiteral("frobnicate"), QStringLiteral("--help")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith("matchwright-cli: unknown command 'frobnicate'"));
}
