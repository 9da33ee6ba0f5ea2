// Broken YAML: every reader names the line, the column and the key or value at
// fault, and leaves its record as it was.
#include <gtest/gtest.h>

#include <functional>

#include "level.h"
#include "world_test_util.h"

using namespace morlin;

namespace {

struct Expected {
    int line, column;
    std::string message;
};

// Reads `text` into a record of type T, expecting a YamlError; checks the
// error and that the record still writes the same YAML as before.
template <class T>
void expectYamlError(const std::string& text, const Expected& expected) {
    SCOPED_TRACE(text);
    T record;
    std::string before = yamlOf(record);
    try {
        readYamlInto(record, text);
        ADD_FAILURE() << "no error";
    } catch (const YamlError& e) {
        EXPECT_EQ(e.line, expected.line);
        EXPECT_EQ(e.column, expected.column);
        EXPECT_EQ(e.message, expected.message);
        EXPECT_EQ(std::string(e.what()), "line " + std::to_string(expected.line) + ", column " +
                                             std::to_string(expected.column) + ": " + expected.message);
    }
    EXPECT_EQ(yamlOf(record), before);
}

} // namespace

TEST(YamlErrors, NameLineColumnAndKeyOrValue) {
    expectYamlError<Wall>("type: 119\npos: [1, 2, 3, 4]\n", {1, 1, "key not found: color"});
    expectYamlError<Wall>("type: abc\npos: [1, 2, 3, 4]\ncolor: [1, 2, 3, 4]\n", {1, 7, "invalid scalar: abc"});
    expectYamlError<Wall>("type: 119\npos: [1, 2, 3]\ncolor: [1, 2, 3, 4]\n", {2, 6, "key not found: 3"});
    expectYamlError<Wall>("type: 119\npos: [1, 2, 3, x4]\ncolor: [1, 2, 3, 4]\n", {2, 16, "invalid scalar: x4"});
    expectYamlError<ModelFrame>("walls: []\nlights:\n  - pos: [1, 2]\n    color: [1, 2, 3]\n",
                                {3, 5, "key not found: luminance"});
    expectYamlError<ModelFrame>("walls: 5\nlights: []\n", {1, 8, "not a sequence: walls"});
    expectYamlError<Model>("{tag: m, kill on collision: true, listen for collision: false, run code: true, code: x, "
                           "animation speed: -5, play once: false, loop: true, start at random frame: false, frames: []}",
                           {1, 106, "invalid scalar: -5"});
    expectYamlError<Actor>("tag: a\nmodel tag: m\npos: [1]\nrot: 0\n", {3, 6, "key not found: 1"});
    expectYamlError<EventZone>("tag: z\nenabled: 2\ncode: x\nbounds: [0, 0, 1, 1]\n", {2, 10, "invalid scalar: 2"});
    expectYamlError<Receiver>("tag: 1.5\npos: [0, 0]\n", {1, 6, "invalid scalar: 1.5"});
    expectYamlError<Level>("tag: t\ngravity: maybe\n", {2, 10, "invalid scalar: maybe"});
    // An error deep inside a level: the second wall of its frame lacks "type".
    expectYamlError<Level>("tag: t\ngravity: true\nfriction: false\narea top left: [0, 0]\n"
                           "area bottom right: [1, 1]\nframe:\n  walls:\n"
                           "    - {type: 119, pos: [0, 0, 1, 1], color: [1, 1, 1, 1]}\n"
                           "    - {pos: [0, 0, 1, 1], color: [1, 1, 1, 1]}\n  lights: []\n",
                           {9, 7, "key not found: type"});
}

TEST(YamlErrors, SyntaxErrorsCarryTheirPosition) {
    try {
        parseYaml("walls:\n  - [1, 2\nlights: []\n");
        FAIL() << "no error";
    } catch (const YamlError& e) {
        EXPECT_GE(e.line, 2);
        EXPECT_GT(e.column, 0);
        EXPECT_FALSE(e.message.empty());
    }
}
