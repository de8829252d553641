#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "support/Printers.h"
#include "support/ScratchMount.h"

#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::test::MainWindowHarness;
using mw::test::ScratchMount;
using namespace Qt::Literals::StringLiterals;

// A save that does not fit on the disk names the file and the system's reason (never "Unknown
// error"), keeps the old text on disk and the edits in the tab.
TEST(SaveFailure, AFullDiskIsNamedAndNothingIsLost) {
    MainWindowHarness h;
    const QString folder = h.dir.mkdir(u"small"_s);
    ScratchMount disk(folder, "size=64k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "no rights to mount a small file system";
    const QString path = h.dir.write(u"small/a.yml"_s, "matches: []\n");
    auto* view = h.window->documents().openFile(path);
    ASSERT_NE(view, nullptr);
    view->editor()->append(QString(256 * 1024, u'x'));
    h.trigger(u"actSave"_s);
    ASSERT_EQ(h.prompts.titles(), (QStringList{u"Save file"_s}));
    EXPECT_EQ(h.prompts.questions[0].text,
              u"Cannot write "_s + path + u": No space left on device"_s);
    EXPECT_EQ(mw::test::readAll(path), QByteArray("matches: []\n"));
    EXPECT_TRUE(view->editor()->isModified());
}
