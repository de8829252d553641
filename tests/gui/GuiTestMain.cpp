#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GUI tests share one QApplication; they run offscreen (see tests/gui/CMakeLists.txt).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Windows made without a swap folder of their own must neither meet the user's swap copies
    // (a recovery offer would wait for an answer) nor leave any there.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
