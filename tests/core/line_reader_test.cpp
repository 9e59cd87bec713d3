// Lines end at CR; an LF right after it belongs to the line end.
#include "core/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kelvas {
namespace {

std::vector<std::string> ReadAll(const std::string& bytes) {
    std::istringstream in(bytes);
    LineReader reader(in);
    std::vector<std::string> lines;
    while (reader.HasMore()) lines.push_back(reader.Next());
    return lines;
}

TEST(LineReader, SplitsByCarriageReturn) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nlast", {"a", "last"}},  // final line without CR is still a line
        {"\r\n\r\n", {"", ""}},
        {"\r", {""}},
        {"one\ntwo\r\n", {"one\ntwo"}},  // a lone LF is text
        {"\nx\r\n", {"\nx"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\n", {"a", "\n"}},  // only one LF belongs to the line end
        {std::string("n\0ul\r\n", 6), {std::string("n\0ul", 4)}},
        {"\xE9\x80\r\n", {"\xE9\x80"}},  // bytes are passed through unconverted
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.bytes;
}

TEST(LineReader, NextAtEndGivesEmptyAndStaysAtEnd) {
    std::istringstream in("x");
    LineReader reader(in);
    EXPECT_EQ(reader.Next(), "x");
    EXPECT_FALSE(reader.HasMore());
    EXPECT_EQ(reader.Next(), "");
    EXPECT_FALSE(reader.HasMore());
}

TEST(LineReader, ReadsAsItGoes) {
    // The reader must not consume beyond the line it returns, so a caller
    // can stop early and leave the rest of the stream unread.
    std::istringstream in("a\r\nb\r\nc\r\n");
    LineReader reader(in);
    EXPECT_EQ(reader.Next(), "a");
    EXPECT_EQ(in.tellg(), 3);
}

}  // namespace
}  // namespace kelvas
