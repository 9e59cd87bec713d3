// SPDX-License-Identifier: Apache-2.0
// The windowed program's command line: a file to open, help, version and
// wrong use, in both passes.
#include "ui/start_arguments.h"

#include <gtest/gtest.h>

namespace kelvas::ui {
namespace {

using Action = StartRequest::Action;

TEST(StartArgumentsTest, EachCommandLineGivesItsAnswer) {
    struct Case {
        // The program name comes first, as in argv, and is never taken for the form file; a full
        // path there still gives "Usage: kelvas" in the help.
        QStringList arguments;
        // False is the first pass, which lets "-platform xcb" through as Run; true is the second,
        // where the unknown "--bogus" ends in Fail with exit code 2.
        bool strict;
        Action action;
        int exitCode;
        QString formFile;
        // Only the beginning of the expected text; an empty one means that no text at all may come
        // back.
        QString textStart;
    };
    const Case cases[] = {
        {{"kelvas"}, true, Action::Run, 0, "", ""},
        {{"/usr/bin/kelvas", "TLVAB.OUR"}, true, Action::Run, 0, "TLVAB.OUR", ""},
        {{"kelvas", "--", "-odd.our"}, true, Action::Run, 0, "-odd.our", ""},
        {{"/usr/bin/kelvas", "--help"},
         false,
         Action::Print,
         0,
         "",
         "Usage: kelvas [options] [FILE]\n"},
        {{"kelvas", "TLVAB.OUR", "-h"}, true, Action::Print, 0, "", "Usage: kelvas"},
        {{"kelvas", "--version"}, false, Action::Print, 0, "", "kelvas 1.2.3\n"},
        {{"kelvas", "-v"}, true, Action::Print, 0, "", "kelvas 1.2.3\n"},
        // The first pass leaves what the toolkit may still take to the second.
        {{"kelvas", "-platform", "xcb"}, false, Action::Run, 0, "", ""},
        {{"kelvas", "--bogus"},
         true,
         Action::Fail,
         2,
         "",
         "kelvas: Unknown option 'bogus'.\nTry 'kelvas --help' for more information.\n"},
        {{"kelvas", "a.our", "b.our"},
         true,
         Action::Fail,
         2,
         "",
         "kelvas: only one form file can be opened\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const StartRequest got = ReadStartArguments(c.arguments, "1.2.3", c.strict);
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.exitCode, c.exitCode);
        EXPECT_EQ(got.formFile, c.formFile);
        // Cuts the answer to the length of the expected start: "Usage: kelvas" compares 13
        // characters and ignores the rest of the help.
        EXPECT_EQ(got.text.left(c.textStart.size()).toStdString(), c.textStart.toStdString());
        // An empty start matches any text above, so the Run rows need this check of their own.
        if (c.textStart.isEmpty()) {
            EXPECT_TRUE(got.text.isEmpty());
        }
    }
}

TEST(StartArgumentsTest, HelpNamesTheFileAndEveryOption) {
    const QString help = ReadStartArguments({"kelvas", "--help"}, "1.2.3", false).text;
    // Each part is looked for anywhere in the text, so order and layout may change, but "-h,
    // --help" must stay together.
    for (const char* part : {"FILE", "-h, --help", "-v, --version", "File > Open"}) {
        EXPECT_TRUE(help.contains(part)) << part;
    }
}

}  // namespace
}  // namespace kelvas::ui
