// SPDX-License-Identifier: Apache-2.0
// main() of the headless window tests: the widgets need an application
// object, the program's own, with its guard.
#include <gtest/gtest.h>

#include "ui/guarded_application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kelvas::ui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
