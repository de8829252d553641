// The matchwright program's own start: what it answers before any window exists.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The outcome of one run: the exit code and status, plus stdout and stderr decoded with the local
// 8-bit encoding.
struct Started {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// Runs the program with the display variables given (none: unset) and no offscreen platform.
Started start(const QStringList& args, const QString& display = {}) {
    // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all removed, so the program cannot fall
    // back on the test's offscreen platform. Only a non-empty display argument is put back, as
    // DISPLAY.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(environment);
    // MATCHWRIGHT_APP is a macro that gives the path of the built program.
    process.start(QStringLiteral(MATCHWRIGHT_APP), args);
    // Waits up to 20 seconds. A timeout fails the check, but whatever the process produced is
    // still read.
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), process.exitStatus(),
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

TEST(StartCommandLine, HelpAndVersionAnswerWithoutADisplay) {
    struct Case {
        QStringList args;
        const char* begins;
    };
    // Help is recognised even after a file argument, and every case must exit with 0 and an empty
    // stderr.
    const Case cases[] = {
        {{"--help"}, "usage: matchwright [FILE [r]]\n"},
        {{"-h"}, "usage: matchwright [FILE [r]]\n"},
        {{"base.yml", "--help"}, "usage: matchwright [FILE [r]]\n"},
        {{"--version"}, "matchwright " MATCHWRIGHT_VERSION "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Started run = start(c.args);
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QString::fromLatin1(c.begins))) << run.out.toStdString();
        EXPECT_EQ(run.err, QString());
    }
    const QString help = start({QStringLiteral("--help")}).out;
    // The full help text must name the find option, the read-only file form, --version and an
    // examples section.
    for (const char* argument : {"-fem TEXT", "FILE r", "--version", "Examples:"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(argument))) << argument;
}

TEST(StartCommandLine, WithoutADisplayOneLineOnStandardErrorAndAFailingExit) {
    struct Case {
        QStringList args;
        QString display;
        const char* line;
    };
    // Each case expects exactly one line on stderr and nothing on stdout. A display that is set
    // but cannot be opened gets its own message naming that display.
    const Case cases[] = {
        {{},
         {},
         "matchwright: no display (DISPLAY and WAYLAND_DISPLAY are not set); start it in "
         "a desktop session, or use matchwright-cli\n"},
        {{"base.yml"},
         QStringLiteral(":4711"),
         "matchwright: cannot open the display :4711; start it in a desktop session, or use "
         "matchwright-cli\n"},
        // After -fem, "-h" is the text to find, not a request for help.
        {{"-fem", "-h"},
         {},
         "matchwright: no display (DISPLAY and WAYLAND_DISPLAY are not "
         "set); start it in a desktop session, or use matchwright-cli\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Started run = start(c.args, c.display);
        // NormalExit with a non-zero code tells an orderly failure apart from a crash or abort.
        EXPECT_EQ(run.status, QProcess::NormalExit) << "aborted instead of exiting";
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.err, QString::fromLatin1(c.line));
        EXPECT_EQ(run.out, QString());
    }
}
