// The test programs' main: a Qt application on the offscreen platform, then GoogleTest, or a child
// routine when the program was started as a second process.
#include "Child.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int code = 0;
    if (testsupport::runChildIfAsked(argc, argv, &code)) return code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
