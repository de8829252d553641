#include "gui/shell/TfMain.h"

#include <gtest/gtest.h>

TEST(MainWindow, OpensWithProductCaptionAndMinimumSize) {
    mw::gui::TfMain window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Matchwright"));
    EXPECT_EQ(window.objectName(), QStringLiteral("TfMain"));
    EXPECT_GE(window.width(), 824);
    EXPECT_GE(window.height(), 618);
}
