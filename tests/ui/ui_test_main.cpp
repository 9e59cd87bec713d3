// SPDX-License-Identifier: Apache-2.0
// main() of the headless window tests: the widgets need a QApplication.
#include <gtest/gtest.h>

#include <QLocale>

#include "ui/guarded_application.h"

namespace {

// Every window test starts with Qt's C locale, whatever the caller's, and
// whatever the test before it set: one that wants the user's decimal comma
// sets German itself. The C library keeps the caller's locale (a German one
// in CI), so a number formatted through it, not through our own number
// text, still shows.
class CLocaleForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, with its guard.
    kelvas::ui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CLocaleForEachTest);
    return RUN_ALL_TESTS();
}
