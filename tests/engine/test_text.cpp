// Text and path helpers: no window needed.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <iostream>
#include <unistd.h>

#include "bx_text.h"

// The characters a tag may hold after its prefix.
static const std::string kAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Returns an empty string if getcwd fails, for example on a path longer than the buffer; the test
// using it asserts it is not empty.
static std::string currentDir() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

TEST(Text, BoolToString) {
    EXPECT_EQ(boolToString(true), "true");
    EXPECT_EQ(boolToString(false), "false");
}

TEST(Text, IntToString) {
    EXPECT_EQ(intToString(0), "0");
    EXPECT_EQ(intToString(7), "7");
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(intToString(1000000), "1000000");
    EXPECT_EQ(intToString(INT_MAX), "2147483647");
    EXPECT_EQ(intToString(INT_MIN), "-2147483648");
}

TEST(Text, FormatFloat) {
    EXPECT_EQ(formatFloat(0.0001, 5), "0.00010");
    EXPECT_EQ(formatFloat(0.0001f, 5), "0.00010"); // the float widened to double
    EXPECT_EQ(formatFloat(1.5, 2), "1.50");
    EXPECT_EQ(formatFloat(-2.25, 1), "-2.2");       // round half to even of the binary value
    EXPECT_EQ(formatFloat(3.0, 0), "3");
    EXPECT_EQ(formatFloat(0.0, 3), "0.000");
    EXPECT_EQ(formatFloat(123456.0, 5), "123456.00000");
    EXPECT_EQ(formatFloat(0.001f, 5), "0.00100");
    EXPECT_EQ(formatFloat(10.0f, 5), "10.00000");
}

// Any length of 1 or below gives only the four-character prefix.
TEST(Text, RandomTagShortLengthsArePrefixOnly) {
    EXPECT_EQ(randomTag(0), "aaa_");
    EXPECT_EQ(randomTag(1), "aaa_");
    EXPECT_EQ(randomTag(-5), "aaa_");
}

// A fixed seed makes the run repeatable; length 20 gives the 4-character prefix plus 19
// characters, 23 in all, and length 5 gives 4 + 4 = 8.
TEST(Text, RandomTagOfTwenty) {
    srand(11);
    for (int n = 0; n < 20; ++n) {
        std::string tag = randomTag(20);
        ASSERT_EQ(tag.size(), 23u);
        EXPECT_EQ(tag.substr(0, 4), "aaa_");
        for (size_t i = 4; i < tag.size(); ++i)
            EXPECT_NE(kAlphabet.find(tag[i]), std::string::npos) << tag;
    }
    std::string five = randomTag(5);
    EXPECT_EQ(five.size(), 8u);
}

// The same seed gives the same pair of tags again, so the tags depend only on the rand sequence.
TEST(Text, RandomTagsDifferAndRepeatAfterSrand) {
    srand(2);
    std::string a = randomTag(20);
    std::string b = randomTag(20);
    EXPECT_NE(a, b);
    srand(2);
    EXPECT_EQ(randomTag(20), a);
    EXPECT_EQ(randomTag(20), b);
}

// Relative paths get "data/" put in front, even an empty one.
TEST(Text, ResolveRelativePath) {
    EXPECT_EQ(resolveDataPath("levels/a.qzl", false), "data/levels/a.qzl");
    EXPECT_EQ(resolveDataPath("a.qzm", false), "data/a.qzm");
    EXPECT_EQ(resolveDataPath("", false), "data/");
}

TEST(Text, ResolveAlreadyUnderData) {
    EXPECT_EQ(resolveDataPath("data/x", false), "data/x");
    EXPECT_EQ(resolveDataPath("data/levels/a.qzl", false), "data/levels/a.qzl");
    // Only the exact prefix "data/" counts.
    EXPECT_EQ(resolveDataPath("database/x", false), "data/database/x");
}

// With absolute set to false, paths rooted at "/" and drive paths are both kept; with true only
// "/" paths are kept, as the drive path in the next test shows.
TEST(Text, ResolveRootedPathsUntouched) {
    EXPECT_EQ(resolveDataPath("/x", false), "/x");
    EXPECT_EQ(resolveDataPath("C:/x", false), "C:/x");
    EXPECT_EQ(resolveDataPath("d:\\levels\\a.qzl", false), "d:\\levels\\a.qzl");
    EXPECT_EQ(resolveDataPath("/x", true), "/x");
    EXPECT_EQ(resolveDataPath("/tmp/data/levels/a.qzl", true), "/tmp/data/levels/a.qzl");
}

TEST(Text, ResolveAbsoluteUsesWorkingDirectory) {
    std::string cwd = currentDir();
    ASSERT_FALSE(cwd.empty());
    EXPECT_EQ(resolveDataPath("levels/a.qzl", true), cwd + "/data/levels/a.qzl");
    EXPECT_EQ(resolveDataPath("data/x", true), cwd + "/data/x");
    // A drive path is not under "/", so the working directory is put before it.
    EXPECT_EQ(resolveDataPath("C:/x", true), cwd + "/C:/x");
}

TEST(Text, ReadConsoleLine) {
    // Feed standard input from a temporary file.
    char name[] = "/tmp/orva_console_XXXXXX";
    // mkstemp replaces the X's with a unique name and opens the file.
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const char text[] = "first line\nsecond\n";
    ASSERT_EQ(write(fd, text, strlen(text)), ssize_t(strlen(text)));
    close(fd);

    // Keeps a copy of descriptor 0 so standard input can be put back with dup2 after the test.
    int saved = dup(0);
    ASSERT_GE(saved, 0);
    ASSERT_NE(freopen(name, "r", stdin), nullptr);
    // Clears any end-of-input state std::cin kept from earlier reads before it reads the new file.
    std::cin.clear();
    EXPECT_EQ(readConsoleLine(), "first line");
    EXPECT_EQ(readConsoleLine(), "second");
    // At end of input the result is an empty string, and it stays empty on every further call.
    EXPECT_EQ(readConsoleLine(), ""); // end of input
    EXPECT_EQ(readConsoleLine(), "");
    std::cin.clear();
    dup2(saved, 0);
    close(saved);
    // Resets the end-of-file flag stdin picked up from the file, now that descriptor 0 is the
    // original input again.
    clearerr(stdin);
    unlink(name);
}
