// A level read from the text of its file (Level::readYamlText, what loads
// use, which reads the frame's walls while the text is parsed) against the
// same text read from yaml-cpp's whole node tree: the same level, or the same
// error at the same line and column, in every layout a file may have, and
// whether or not the walls could be read apart.
#include <gtest/gtest.h>

#include <random>

#include "level.h"
#include "world_test_util.h"

using namespace morlin;

namespace {

// What reading a text gave: the level, or the error.
struct Outcome {
    // Set only when the read returned without throwing; line, column and message are filled only
    // from a caught YamlError.
    bool read = false;
    Level level;
    int line = 0, column = 0;
    std::string message;
};

// Runs one reader on a fresh default level and records success or the caught YamlError. The
// level's YAML is taken before the read, so a refusal must leave the level byte for byte as it
// was: neither reader may keep part of a text it rejects. Exceptions other than YamlError are not
// caught here, and gtest reports them as failures.
template <class Read>
Outcome outcomeOf(Read read) {
    Outcome outcome;
    std::string before = yamlOf(outcome.level);
    try {
        read(outcome.level);
        outcome.read = true;
    } catch (const YamlError& e) {
        outcome.line = e.line;
        outcome.column = e.column;
        outcome.message = e.message;
        EXPECT_EQ(yamlOf(outcome.level), before) << "a refused text changed the level";
    }
    return outcome;
}

// The reader under test, handed the raw text; fromTree below is the reference whose result it must
// match in every case.
Outcome fromText(const std::string& text) {
    return outcomeOf([&](Level& level) { level.readYamlText(text); });
}

// The reference reader: parseYaml builds yaml-cpp's full node tree first, and readYaml then walks
// that tree.
Outcome fromTree(const std::string& text) {
    return outcomeOf([&](Level& level) { level.readYaml(parseYaml(text)); });
}

// Every wall the same, to the bit, including what a read derives (draw colour).
void expectSameWalls(const std::vector<Wall>& a, const std::vector<Wall>& b) {
    // Sizes are compared first, as an assertion, so the loop below never indexes past the end of
    // the shorter vector.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("wall " + std::to_string(i));
        EXPECT_EQ(a[i].type, b[i].type);
        // memcmp compares the floats' bit patterns, so 0 and -0 differ and two NaNs with the same
        // bits match, neither of which == would give.
        EXPECT_EQ(std::memcmp(&a[i].x, &b[i].x, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&a[i].y, &b[i].y, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&a[i].z, &b[i].z, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&a[i].w, &b[i].w, sizeof(float)), 0);
        // The whole Color struct is compared byte for byte, so the NaN and infinite channels of
        // the non-finite case must also match exactly.
        EXPECT_EQ(std::memcmp(&a[i].color, &b[i].color, sizeof(Color)), 0);
        // drawColor is checked only for LINE_SOLID walls; for the other types it is left out of
        // the comparison.
        if (a[i].type == LINE_SOLID) {
            EXPECT_EQ(a[i].drawColor, b[i].drawColor);
        }
    }
}

// Whether the walls of the text are read while it is parsed.
bool wallsReadApart(const std::string& text) {
    // The callback does nothing; only the readApart flag of the result is kept, telling whether
    // the list at frame, walls was taken straight off the text instead of into the tree.
    return parseYamlReadingList(text, {"frame", "walls"}, [](const YamlPiece&) {}).readApart;
}

// Five lines, so in every text built on head "frame:" is the sixth line and its walls key the
// seventh.
const std::string head = "tag: t\n"
                         "gravity: true\n"
                         "friction: false\n"
                         "area top left: [0, 0]\n"
                         "area bottom right: [100, 100]\n";
// Every list that follows the frame, each empty in flow style.
const std::string rest = "actors: []\nevents: []\nreceivers: []\ngrav points: []\nlights: []\nnotes: []\n";

// A level whose frame is `frame` (lines 7 on).
std::string levelWithFrame(const std::string& frame) { return head + "frame:\n" + frame + rest; }

// Walls as the writer lays them out.
const std::string solid = "    - type: 119\n      pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n";
// A type-116 wall whose numbers use a sign, an exponent and fractions, so exact float reading is
// exercised beside solid's small integers.
const std::string pulse = "    - type: 116\n      pos: [-5.5, 2e3, 7, 0.25]\n      color: [255, 0, 128, 90]\n";

} // namespace

// Each layout is read by both readers, which must both accept it, take the walls apart or not as
// the case says, and give the same walls and the same whole level.
TEST(LevelText, ReadsTheSameLevelInEveryLayout) {
    struct Case {
        const char* layout;
        std::string text;
        // The expected result of wallsReadApart for this text.
        bool apart;     // the walls are read while parsed
        size_t walls;
    };
    // The last six cases expect the walls not to be read apart (a flow frame first, flow walls, an
    // explicit key, a byte order mark, an empty and a null list), yet they must still give the
    // same level as the tree.
    const std::vector<Case> cases = {
        {"the writer's", levelWithFrame("  walls:\n" + solid + pulse + solid + "  lights: []\n"), true, 3},
        {"entries as flow maps, dashes at the key's indentation",
         levelWithFrame("  walls:\n  - {type: 101, pos: [1, 2, 3, 4], color: [9, 8, 7, 6]}\n"
                        "  - {color: [1, 1, 1, 1], pos: [5, 6, 7, 8], type: 114}\n  lights: []\n"),
         true, 2},
        {"comments and blank lines in and after the list",
         levelWithFrame("  walls:   # the cave\n" + solid + "\n    # - type: 1\n" + pulse +
                        "  # lights next\n\n  lights: []\n"),
         true, 2},
        {"a tag on the list and quoted keys",
         head + "\"frame\":\n  'walls': !!seq\n" + solid + "  lights: []\n" + rest, true, 1},
        {"keys in another order, more keys and more numbers than read",
         levelWithFrame("  walls:\n    - color: [1, 2, 3, 4, 5]\n      note: x\n      pos: [0, 0, 1, 1, 9]\n"
                        "      type: 119\n  lights: []\n"),
         true, 1},
        {"numbers yaml-cpp converts itself: hex, octal, signs, exponents, quotes",
         levelWithFrame("  walls:\n    - type: 0x77\n      pos: [+1, '2', 3.5e-1, -4E2]\n"
                        "      color: [017, \"255\", 1.0, .5]\n  lights: []\n"),
         true, 1},
        {"colours that are not finite numbers, which walls take",
         levelWithFrame("  walls:\n    - type: 119\n      pos: [0, 0, 1, 1]\n      color: [.nan, .inf, -.inf, 3]\n"
                        "  lights: []\n"),
         true, 1},
        {"the list last in the frame and the frame last in the document",
         head + rest + "frame:\n  lights: []\n  walls:\n" + solid + pulse, true, 2},
        {"the list last, then a second document", head + rest + "frame:\n  lights: []\n  walls:\n" + solid +
                                                     "...\n---\nother: [1, 2]\n",
         true, 1},
        {"line breaks as CR LF", "tag: t\r\ngravity: true\r\nfriction: false\r\narea top left: [0, 0]\r\n"
                                 "area bottom right: [1, 1]\r\nframe:\r\n  walls:\r\n    - type: 119\r\n"
                                 "      pos: [0, 0, 1, 1]\r\n      color: [1, 2, 3, 4]\r\n  lights: []\r\n"
                                 "actors: []\r\nevents: []\r\nreceivers: []\r\ngrav points: []\r\nlights: []\r\n"
                                 "notes: []\r\n",
         true, 1},
        {"two walls keys, of which the first counts",
         levelWithFrame("  walls:\n" + solid + "  lights: []\n  walls:\n" + solid + pulse), true, 1},
        {"two frame keys, the first with its walls in flow style",
         head + "frame: {walls: [{type: 119, pos: [0, 0, 1, 1], color: [1, 2, 3, 4]}], lights: []}\n" + rest +
             "frame:\n  walls:\n" + solid + pulse + "  lights: []\n",
         false, 1},
        {"the walls in flow style",
         levelWithFrame("  walls: [{type: 119, pos: [0, 0, 1, 1], color: [1, 2, 3, 4]},\n"
                        "          {type: 116, pos: [2, 2, 3, 3], color: [5, 6, 7, 8]}]\n  lights: []\n"),
         false, 2},
        {"an explicit key after the list", levelWithFrame("  walls:\n" + solid + "  ? lights\n  : []\n"), false, 1},
        {"a byte order mark", "\xEF\xBB\xBF" + levelWithFrame("  walls:\n" + solid + "  lights: []\n"), false, 1},
        {"an empty list", levelWithFrame("  walls: []\n  lights: []\n"), false, 0},
        {"a null list", levelWithFrame("  walls:\n  lights: []\n"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The tree result is asserted first, so a text that neither reader accepts is reported
        // with the reference reader's error.
        Outcome text = fromText(c.text), tree = fromTree(c.text);
        ASSERT_TRUE(tree.read) << tree.line << ":" << tree.column << ": " << tree.message;
        ASSERT_TRUE(text.read) << text.line << ":" << text.column << ": " << text.message;
        // Checked only after both reads succeeded, to confirm the layout took the path the case
        // intends.
        EXPECT_EQ(wallsReadApart(c.text), c.apart);
        EXPECT_EQ(text.level.frame.walls.size(), c.walls);
        expectSameWalls(text.level.frame.walls, tree.level.frame.walls);
        // The read must also refresh cachedWallCount to the number of walls, with no separate
        // rebuild call.
        EXPECT_EQ(text.level.frame.cachedWallCount, int32_t(c.walls));
        // Comparing the whole level's YAML covers what the wall check leaves out, such as the head
        // fields and the frame's lights.
        EXPECT_EQ(yamlOf(text.level), yamlOf(tree.level));
    }
    // A wall given again through an alias is refused by both readers, at the
    // alias, so that a small file cannot stand for a large world.
    const std::string aliased = levelWithFrame(
        "  walls:\n    - &w {type: 119, pos: [0, 0, 1, 1], color: [1, 2, 3, 4]}\n    - *w\n  lights: []\n");
    // The alias entry is the second wall, so both readers must refuse the text and neither outcome
    // may read.
    Outcome text = fromText(aliased), tree = fromTree(aliased);
    EXPECT_FALSE(text.read);
    EXPECT_FALSE(tree.read);
    EXPECT_NE(text.message.find("alias"), std::string::npos) << text.message;
    EXPECT_NE(tree.message.find("alias"), std::string::npos) << tree.message;
}

// Each bad text must be refused by both readers with the same line, column and message, with the
// walls read apart.
TEST(LevelText, RefusesBadWallsWithTheSameErrorAtTheSamePlace) {
    // The walls' list starts on line 8; a good wall takes lines 8 to 10, so
    // the entry at fault starts on line 11, after its "    - ".
    auto withSecondWall = [](const std::string& entry) {
        return levelWithFrame("  walls:\n" + solid + entry + "  lights: []\n");
    };
    // The only case whose error comes from parsing rather than reading: yaml-cpp's message for a
    // flow sequence left open.
    const std::string unclosedList = "end of sequence flow not found";
    struct Case {
        const char* fault;
        std::string text;
        int line, column;
        std::string message;
    };
    // Worked columns: in "    - type: abc" the four spaces, "- " and "type: " take twelve
    // characters, so the scalar starts at column 13. A missing key is reported at the entry's map,
    // column 7, just after the dash. A pos with too few numbers is reported at its bracket, column
    // 12 of "      pos: [", as the first missing index, counted from zero.
    const std::vector<Case> cases = {
        {"no type", withSecondWall("    - pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n"), 11, 7,
         "key not found: type"},
        {"no colour", withSecondWall("    - type: 119\n      pos: [0, 0, 1, 1]\n"), 11, 7, "key not found: color"},
        {"a type that is no number", withSecondWall("    - type: abc\n      pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n"),
         11, 13, "invalid scalar: abc"},
        {"a type with a fraction",
         withSecondWall("    - type: 1.5\n      pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n"), 11, 13,
         "invalid scalar: 1.5"},
        {"a null type", withSecondWall("    - type: ~\n      pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n"), 11, 13,
         "invalid scalar"},
        {"three numbers for the ends",
         withSecondWall("    - type: 119\n      pos: [0, 0, 1]\n      color: [1, 2, 3, 4]\n"), 12, 12,
         "key not found: 3"},
        {"ends as one number", withSecondWall("    - type: 119\n      pos: 5\n      color: [1, 2, 3, 4]\n"), 12, 12,
         "key not found: 0"},
        {"an end at NaN", withSecondWall("    - type: 119\n      pos: [0, .nan, 1, 1]\n      color: [1, 2, 3, 4]\n"),
         12, 16, "not a finite number: .nan"},
        {"an end at minus infinity",
         withSecondWall("    - type: 119\n      pos: [0, 0, 1, -.inf]\n      color: [1, 2, 3, 4]\n"), 12, 22,
         "not a finite number: -.inf"},
        {"a colour channel that is no number",
         withSecondWall("    - type: 119\n      pos: [0, 0, 1, 1]\n      color: [1, 2, x, 4]\n"), 13, 21,
         "invalid scalar: x"},
        {"an entry that is a number", withSecondWall("    - 5\n"), 11, 7, "key not found: type"},
        {"an entry that is a list", withSecondWall("    - [119]\n"), 11, 7, "key not found: type"},
        {"two bad walls: the first counts",
         withSecondWall("    - type: a\n      pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n    - type: b\n"), 11, 13,
         "invalid scalar: a"},
        // Errors are met in the reader's order: what comes before the frame
        // first, the walls before the frame's lights and everything after.
        {"a bad switch before the frame",
         "tag: t\ngravity: maybe\nfriction: false\narea top left: [0, 0]\narea bottom right: [1, 1]\nframe:\n"
         "  walls:\n" + solid + "    - type: a\n  lights: []\n" + rest,
         2, 10, "invalid scalar: maybe"},
        {"a bad light in the frame after the walls",
         levelWithFrame("  walls:\n" + solid + "    - type: a\n  lights:\n    - pos: [1, 2]\n"), 11, 13,
         "invalid scalar: a"},
        {"a bad actor after the frame",
         head + "frame:\n  walls:\n" + solid + "    - type: a\n  lights: []\nactors:\n  - tag: x\n" + rest, 11, 13,
         "invalid scalar: a"},
        // A syntax error anywhere comes first, as with the whole tree.
        {"a syntax error after a bad wall", levelWithFrame("  walls:\n" + solid + "    - type: a\n  lights: [1, 2\n"),
         13, 7, unclosedList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.message != unclosedList) { // else parsing fails before any reading
            // Every other case must have its walls read apart, so these refusals come from the
            // walls being read apart.
            EXPECT_TRUE(wallsReadApart(c.text));
        }
        // Both outcomes are held to the same expected values, so any difference between the two
        // readers fails.
        for (const Outcome& outcome : {fromText(c.text), fromTree(c.text)}) {
            EXPECT_FALSE(outcome.read);
            EXPECT_EQ(outcome.line, c.line);
            EXPECT_EQ(outcome.column, c.column);
            EXPECT_EQ(outcome.message, c.message);
        }
    }
}

TEST(LevelText, ManyWallsOfEveryTypeReadBackExactly) {
    Level level;
    level.tag = "aaa_many";
    // The fixed seed gives the same 2000 walls on every run.
    std::mt19937 random(99);
    std::uniform_real_distribution<float> coordinate(-5000, 5000), channel(0, 255);
    // Indexing with i % 4 cycles the four types, giving 500 walls of each over the 2000.
    const int types[] = {LINE_SOLID, LINE_FLICKER, LINE_SHIMMER, LINE_PULSE};
    for (int i = 0; i < 2000; ++i)
        level.frame.walls.push_back(Wall(coordinate(random), coordinate(random), coordinate(random),
                                         coordinate(random), colorByte(channel(random)), colorByte(channel(random)),
                                         colorByte(channel(random)), colorByte(channel(random)), types[i % 4]));
    level.frame.lights.push_back(Light(1, 2, 3, 4, 5, 6));
    // rebuild lays the walls out in frame.vertices, on which the two reads are compared later.
    level.frame.rebuild();
    // The writer's own text is the input, and the next assertion requires it to be read apart.
    std::string text = yamlOf(level);
    ASSERT_TRUE(wallsReadApart(text));
    Outcome fromFile = fromText(text), whole = fromTree(text);
    ASSERT_TRUE(fromFile.read && whole.read);
    expectSameWalls(fromFile.level.frame.walls, whole.level.frame.walls);
    // Reading the written text and writing it again must give the same text byte for byte, so
    // every random coordinate and channel survives the round trip.
    EXPECT_EQ(yamlOf(fromFile.level), text);
    EXPECT_EQ(fromFile.level.frame.vertices, whole.level.frame.vertices);
    ASSERT_EQ(fromFile.level.frame.lights.size(), 1u);
    // Light(1, 2, 3, ...) puts 3 in luminance, so this shows the frame's lights, which follow the
    // walls, were read as well.
    EXPECT_EQ(fromFile.level.frame.lights[0].luminance, 3);
}
