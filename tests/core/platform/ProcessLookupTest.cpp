#include "core/platform/ProcessLookup.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::platform;
using mw::test::TempDir;

namespace {

// A process table like /proc: an empty `exe` stands for one that cannot be read.
void addProcess(const TempDir& proc, const QString& pid, const QString& exe,
                const QByteArray& comm) {
    proc.write(pid + u"/comm"_s, comm + '\n');
    if (!exe.isEmpty())
        ASSERT_TRUE(QFile::link(exe, proc.filePath(pid + u"/exe"_s)));
}

QString ownExecutable() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return length > 0 ? QFile::decodeName(QByteArray(buffer, length)) : QString();
}

} // namespace

TEST(FindProcessByName, MatchesPathFileNameOrCommandNameIgnoringCase) {
    TempDir proc;
    addProcess(proc, u"100"_s, QString(), "espanso");
    addProcess(proc, u"12"_s, u"/opt/x/Espanso"_s, "Espanso");
    addProcess(proc, u"9"_s, u"/usr/bin/espanso (deleted)"_s, "espanso");
    addProcess(proc, u"5"_s, u"/usr/bin/other"_s, "renamed");
    addProcess(proc, u"7"_s, QString(), "espansod");
    proc.write(u"sys/comm"_s, "espanso\n");
    proc.write(u"self"_s, "");

    struct Case {
        QString name;
        quint32 pid;
    };
    const Case cases[] = {
        {u"ESPANSO"_s, 9},         // lowest id, not first in text order
        {u"/OPT/X/ESPANSO"_s, 12}, // full path
        {u"/usr/bin/espanso"_s, 9},
        {u"other"_s, 5},    // executable name
        {u"RENAMED"_s, 5},  // command name
        {u"espansod"_s, 7}, // command name of an unreadable executable
        {u"x"_s, 0},
        {u"espanso (deleted)"_s, 0},
        {u"nonsense-name"_s, 0},
        {QString(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findProcessByNameUnder(proc.path(), c.name), c.pid) << c.name.toStdString();
}

TEST(FindProcessByName, FindsThisTestProgramByItsExecutableName) {
    const QString own = ownExecutable();
    ASSERT_FALSE(own.isEmpty());
    // Longer than the 15 characters the kernel keeps as command name.
    const QString name = QFileInfo(own).fileName().toUpper();
    const quint32 pid = FindProcessByName(name);
    ASSERT_NE(pid, 0u);
    // Another copy of this program may run alongside; any match must be this program.
    EXPECT_EQ(QFileInfo(GetProcessImagePath(pid)).fileName().compare(name, Qt::CaseInsensitive), 0);
    EXPECT_EQ(FindProcessByName(u"matchwright-no-such-process"_s), 0u);
}

TEST(GetProcessImagePath, GivesTheExecutableOrNothing) {
    EXPECT_EQ(GetProcessImagePath(static_cast<quint32>(getpid())), ownExecutable());
    EXPECT_EQ(GetProcessImagePath(0), QString());
    EXPECT_EQ(GetProcessImagePath(4294967295u), QString());
}
