// kelvas-cli square.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/commands.h"

namespace kelvas::cli {
namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun Square(const Args& args) {
    std::ostringstream out, err;
    Args full = {"square"};
    full.insert(full.end(), args.begin(), args.end());
    const int code = RunCli(full, out, err);
    return {code, out.str(), err.str()};
}

TEST(SquareCommand, PrintsTheCodeOfNegativeAndPositiveDegrees) {
    struct Case {
        Args args;
        const char* printed;
    };
    // 43.7 N 12.3 W prints 146;132. Ten degrees north add 36 to the first number and ten degrees
    // west add 1: 1 + 4*36 + 1 = 146. The last two digits are the whole degrees within that
    // square, 3 and 2. The digit before them is 1 here, and 3 in the cases whose latitude unit is
    // 5 or more. Southern squares count from 300.
    const Case cases[] = {
        {{"43.7", "-12.3"}, "146;132\n"}, {{"-43.7", "12.3"}, "478;132\n"},
        {{"0", "0"}, "001;100\n"},        {{"+45", "-180"}, "163;350\n"},
        {{"-89.5", "180"}, "605;390\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Square(c.args);
        EXPECT_EQ(run.code, kExitOk) << c.args[0] << " " << run.err;
        EXPECT_EQ(run.out, c.printed) << c.args[0];
        EXPECT_EQ(run.err, "");
    }
}

TEST(SquareCommand, RefusesBadInputWithExitTwo) {
    // A latitude of 90 is refused at either pole, while a longitude of 180 passes in the test
    // above with either sign. The C conversion functions take nan and inf as numbers, so parsing
    // alone would let them in.
    const Args cases[] = {
        {"43.7"},          {"43.7", "-12.3", "1"}, {"north", "-12.3"},
        {"43.7", "12.3W"}, {"43,7", "-12.3"},      {"", "0"},
        {"nan", "0"},      {"0", "inf"},           {"90", "0"},
        {"-90", "0"},      {"0", "180.5"},         {"0", "-181"},
        {"--lat", "0"},
    };
    for (const Args& args : cases) {
        const CliRun run = Square(args);
        EXPECT_EQ(run.code, kExitUsage) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_NE(run.err.find("kelvas-cli square:"), std::string::npos) << args[0];
    }
}

TEST(SquareCommand, HelpGoesToStandardOutput) {
    const CliRun run = Square({"--help"});
    EXPECT_EQ(run.code, kExitOk);
    EXPECT_NE(run.out.find("usage: kelvas-cli square LAT LON"), std::string::npos);
}

}  // namespace
}  // namespace kelvas::cli
