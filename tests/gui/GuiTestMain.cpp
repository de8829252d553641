#include <QApplication>
#include <gtest/gtest.h>

// GUI tests share one QApplication; they run offscreen (see tests/gui/CMakeLists.txt).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
