// SPDX-License-Identifier: Apache-2.0
// What the layers throw under a window command (memory running out, a
// library that cannot be loaded) ends that command with a message; the
// program, its windows and the unsaved form go on.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <new>
#include <stdexcept>

#include "support/temp_dir.h"
#include "ui/app_fixture.h"
#include "ui/guarded_application.h"

namespace kelvas {
namespace {

using testing::AppTest;

class CommandGuardTest : public AppTest {
  protected:
    // The next message shown throws `failure` instead of being answered.
    template <typename Failure>
    void FailAtTheNextMessage(Failure failure) {
        platform.onMessage = [failure, thrown = false](const Message&) mutable {
            if (thrown) return;
            thrown = true;
            throw failure;
        };
    }
};

TEST_F(CommandGuardTest, MemoryRunningOutInSaveIsAMessageAndTheFormStaysUnsaved) {
    testing::TempDir dir;
    testing::WriteBytes(dir.File("TLVAB.OUR"), "the old form\r\n");
    app->Form().SetText(kFormId, "AB");
    app->Form().SetText(kCountry, "Norway");
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectQuestion("File Already Exists, OK?", Answer::Yes);
    FailAtTheNextMessage(std::bad_alloc());
    platform.ExpectMessage("Error  7 encountered\r\n\r\nCannot allocate memory");
    Choose(&app->Main(), "CMDsave");
    EXPECT_EQ(app->Form().Text(kCountry), "Norway");
    EXPECT_EQ(app->Form().Changed(), 1);
    EXPECT_EQ(testing::ReadBytes(dir.File("TLVAB.OUR")), "the old form\r\n");

    // The program goes on: the next Save saves.
    platform.ExpectSaveDialog("TLVAB.OUR", dir.File("TLVAB.OUR"));
    platform.ExpectQuestion("File Already Exists, OK?", Answer::Yes);
    platform.ExpectMessage("Form Saved");
    Choose(&app->Main(), "CMDsave");
    EXPECT_EQ(app->Form().Changed(), 0);
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

TEST_F(CommandGuardTest, AFailureWhileTypingKeepsWhatWasTyped) {
    app->ShowPage(1);
    FailAtTheNextMessage(std::runtime_error("XML output is not available: libxml2.so.2"));
    platform.ExpectMessage("Please do not use UPPERCASE only");
    platform.ExpectMessage(
        "Error  51 encountered\r\n\r\nXML output is not available: libxml2.so.2");
    QTest::keyClicks(Line(kCountry), "USSR");
    EXPECT_EQ(Line(kCountry)->text(), "USSR");
    EXPECT_EQ(app->Form().Text(kCountry), "USSR");
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

// What slips past every slot's guard, from any event, is caught by the
// application object and told the same way.
TEST_F(CommandGuardTest, AnEventThatThrowsIsToldAndTheEventLoopGoesOn) {
    struct Thrower : QObject {
        bool event(QEvent*) override { throw std::runtime_error("a fault of the program"); }
    };
    auto* guarded = qobject_cast<ui::GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(guarded, nullptr);
    guarded->SetPlatform(&platform);
    Thrower thrower;
    QEvent event(QEvent::User);
    platform.ExpectMessage("Error  51 encountered\r\n\r\na fault of the program");
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    guarded->SetPlatform(nullptr);
    EXPECT_TRUE(platform.AllExpectationsUsed());
}

}  // namespace
}  // namespace kelvas
