// Every list of a level file and a model file read while the text is parsed
// (Level::readYamlText, Model::readYamlText, what loads use) against the same
// text read from yaml-cpp's whole node tree: the same records or the same
// error at the same place; and the bound on the values a text may hold as
// nodes, which only lists read apart may pass.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "level.h"
#include "model.h"
#include "world_test_util.h"

using namespace morlin;

namespace {

// What reading a text gave: the record's YAML, or the error.
struct Outcome {
    // Set only when no YamlError was thrown.
    bool read = false;
    std::string yaml;
    std::string error; // "LINE:COLUMN: message"
};

// Reads into a default record of type T and keeps either its YAML or the error as one string, so
// whole outcomes compare with a single EXPECT_EQ. A refusal must leave the record's YAML as it was
// before the read.
template <class T>
Outcome outcomeOf(const std::function<void(T&)>& read) {
    Outcome outcome;
    T record;
    std::string before = yamlOf(record);
    try {
        read(record);
        outcome.read = true;
        outcome.yaml = yamlOf(record);
    } catch (const YamlError& e) {
        // Formatted as "line:column: message", the form the expected errors below are written in.
        outcome.error = std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
        EXPECT_EQ(yamlOf(record), before) << "a refused text changed the record";
    }
    return outcome;
}

template <class T>
Outcome fromText(const std::string& text) {
    return outcomeOf<T>([&](T& record) { record.readYamlText(text); });
}

template <class T>
Outcome fromTree(const std::string& text) {
    return outcomeOf<T>([&](T& record) { record.readYaml(parseYaml(text)); });
}

const std::string head = "tag: t\ngravity: true\nfriction: false\narea top left: [0, 0]\narea bottom right: [9, 9]\n";

// A level's lists by name, each "[]" unless given.
std::string levelWith(std::map<std::string, std::string> lists) {
    std::string text = head + "frame:\n  walls: " + (lists.count("walls") ? "\n" + lists["walls"] : "[]\n") +
                       "  lights: " + (lists.count("frame lights") ? "\n" + lists["frame lights"] : "[]\n");
    // The top-level lists always follow the frame in this fixed order.
    for (const char* key : {"actors", "events", "receivers", "grav points", "lights", "notes"})
        text += std::string(key) + ":" + (lists.count(key) ? "\n" + lists[key] : " []\n");
    return text;
}

// Which of a level's lists readYamlText reads apart.
std::vector<bool> levelListsApart(const std::string& text) {
    // One reader per list, each with a no-op callback and {} for its last member, in the order of
    // the returned flags.
    std::vector<YamlListReader> lists;
    for (std::vector<std::string> path : std::vector<std::vector<std::string>>{
             {"frame", "walls"}, {"frame", "lights"}, {"actors"}, {"events"}, {"receivers"}, {"grav points"},
             {"lights"}, {"notes"}})
        lists.push_back({path, [](const YamlPiece&) {}, {}});
    // readApart holds one flag per reader, in the order the readers were given.
    return parseYamlReadingLists(text, lists).readApart;
}

// One entry of each kind, as the writer lays them out, at two spaces.
const std::string actor = "  - tag: a1\n    model tag: mine\n    pos: [1.5, -2]\n    rot: 90\n";
const std::string zone = "  - tag: z1\n    enabled: false\n    code: |-\n      x = 1\n    bounds: [1, 2, 3, 4]\n";
const std::string receiver = "  - tag: 7\n    pos: [3, 4]\n";
// A gravity point is a bare two-number list rather than a map.
const std::string point = "  - [5, 6]\n";
const std::string light = "  - pos: [1, 2]\n    luminance: 0.5\n    color: [10, 20, 30]\n";
const std::string note = "  - pos: [7, 8]\n    text: |-\n      mind the gap\n";
// Indented four spaces, to sit under "  walls:" inside the frame.
const std::string wall = "    - type: 119\n      pos: [0, 0, 1, 1]\n      color: [1, 2, 3, 4]\n";

// An entry moved two spaces right, for lists inside the frame.
std::string indented(const std::string& entry) {
    // Every line of entry, the last included, must end with a newline, as every entry here does.
    std::string out;
    size_t from = 0;
    while (from < entry.size()) {
        size_t end = entry.find('\n', from) + 1;
        out += "  " + entry.substr(from, end - from);
        from = end;
    }
    return out;
}

} // namespace

TEST(RecordListsText, EveryListOfALevelReadsApartToTheSameLevel) {
    const std::string full = levelWith({{"walls", wall + wall},
                                        {"frame lights", indented(light)},
                                        {"actors", actor + actor},
                                        {"events", zone + zone},
                                        {"receivers", receiver + receiver},
                                        {"grav points", point + point},
                                        {"lights", light + light},
                                        {"notes", note + note}});
    struct Case {
        const char* layout;
        std::string text;
        std::vector<bool> apart;
    };
    // Eight flags, one per list in levelListsApart's order.
    const std::vector<bool> all(8, true), none(8, false);
    const std::vector<Case> cases = {
        {"every list in block style", full, all},
        {"the writer's own text", yamlOf([] {
             Level level;
             // The writer puts an empty list as "[]", so in its output only the lists given
             // entries (actors, grav points, notes) are in block style and read apart.
             level.readYamlText(levelWith({{"actors", actor}, {"notes", note}, {"grav points", point}}));
             return level;
         }()), {false, false, true, false, false, true, false, true}},
        {"lists in another order, the actors last",
         head + "notes:\n" + note + "lights:\n" + light + "grav points:\n" + point + "receivers:\n" + receiver +
             "events:\n" + zone + "frame:\n  lights:\n" + indented(light) + "  walls:\n" + wall + "actors:\n" + actor,
         all},
        {"entries as flow maps at the key's indentation",
         levelWith({{"actors", "- {tag: a, model tag: m, pos: [1, 2], rot: 3}\n"},
                    {"notes", "- {pos: [1, 2], text: hi}\n- {pos: [3, 4], text: ho}\n"}}),
         {false, false, true, false, false, false, false, true}},
        {"a list in flow style stays in the tree",
         levelWith({{"actors", actor}, {"receivers", "  [{tag: 1, pos: [0, 0]}, {tag: 2, pos: [1, 1]}]\n"}}),
         {false, false, true, false, false, false, false, false}},
        {"two actors keys, of which the first counts",
         levelWith({{"actors", actor}}) + "actors:\n" + actor + actor, {false, false, true, false, false, false, false, false}},
        {"an anchor anywhere leaves every list in the tree", levelWith({{"actors", actor}}) + "x: &a 1\n", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Outcome text = fromText<Level>(c.text), tree = fromTree<Level>(c.text);
        ASSERT_TRUE(tree.read) << tree.error;
        ASSERT_TRUE(text.read) << text.error;
        // Whichever lists were read apart, the two readers' levels must give the same YAML.
        EXPECT_EQ(text.yaml, tree.yaml);
        EXPECT_EQ(levelListsApart(c.text), c.apart);
    }
    // Read apart, the full level holds what its text says.
    Level level;
    // Checked field by field, so the matching YAML cannot come from two levels that are both wrong
    // in the same way.
    level.readYamlText(full);
    EXPECT_EQ(level.frame.walls.size(), 2u);
    ASSERT_EQ(level.frame.lights.size(), 1u);
    EXPECT_EQ(level.frame.lights[0].luminance, 0.5f);
    ASSERT_EQ(level.actors.size(), 2u);
    EXPECT_EQ(level.actors[1].modelTag, "mine");
    EXPECT_EQ(level.actors[1].position.y, -2);
    ASSERT_EQ(level.events.size(), 2u);
    EXPECT_EQ(level.events[0].code, "x = 1");
    EXPECT_FALSE(level.events[0].enabled);
    ASSERT_EQ(level.receivers.size(), 2u);
    EXPECT_EQ(level.receivers[0].tag, 7);
    ASSERT_EQ(level.gravPoints.size(), 2u);
    EXPECT_EQ(level.gravPoints[1].y, 6);
    EXPECT_EQ(level.lights.size(), 2u);
    ASSERT_EQ(level.notes.size(), 2u);
    EXPECT_EQ(level.notes[1].text, "mind the gap");
}

TEST(RecordListsText, ABadEntryInAnyListIsRefusedWhereTheTreeReaderRefusesIt) {
    struct Case {
        const char* fault;
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"an actor without a model tag", levelWith({{"actors", actor + "  - tag: b\n    pos: [0, 0]\n    rot: 0\n"}}),
         "14:5: key not found: model tag"},
        {"a zone with bounds of three numbers",
         levelWith({{"events", zone + "  - tag: y\n    enabled: true\n    code: ''\n    bounds: [1, 2, 3]\n"}}),
         "19:13: key not found: 3"},
        {"a receiver whose number is text", levelWith({{"receivers", "  - tag: seven\n    pos: [0, 0]\n"}}),
         "12:10: invalid scalar: seven"},
        {"a gravity point at infinity", levelWith({{"grav points", "  - [1, .inf]\n"}}),
         "13:9: not a finite number: .inf"},
        {"a gravity point that is a number", levelWith({{"grav points", "  - 5\n"}}), "13:5: key not found: 0"},
        {"a frame light without luminance", levelWith({{"frame lights", "    - pos: [1, 2]\n      color: [1, 2, 3]\n"}}),
         "9:7: key not found: luminance"},
        {"a level light with a colour of text", levelWith({{"lights", "  - pos: [1, 2]\n    luminance: 1\n    color: [1, x, 3]\n"}}),
         "16:16: invalid scalar: x"},
        {"a note without text", levelWith({{"notes", note + "  - pos: [0, 0]\n"}}), "18:5: key not found: text"},
        {"a list that is a number", levelWith({{"actors", "  5\n"}}), "10:3: not a sequence: actors"},
        // The tree reader's order: the actors come before the notes, however the text orders them.
        {"a bad note before a bad actor in the text",
         head + "notes:\n  - pos: [0, 0]\nframe:\n  walls: []\n  lights: []\nactors:\n  - tag: a\n"
                "events: []\nreceivers: []\ngrav points: []\nlights: []\n",
         "12:5: key not found: model tag"},
        {"bad frame lights before bad walls in the text",
         head + "frame:\n  lights:\n    - pos: [0, 0]\n  walls:\n    - type: x\n" +
             "actors: []\nevents: []\nreceivers: []\ngrav points: []\nlights: []\nnotes: []\n",
         "10:13: invalid scalar: x"},
        {"the tag missing, after a bad actor", "gravity: true\nfriction: false\narea top left: [0, 0]\n"
                                               "area bottom right: [9, 9]\nframe: {walls: [], lights: []}\n"
                                               "actors:\n  - tag: a\nevents: []\n",
         "1:1: key not found: tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Outcome text = fromText<Level>(c.text), tree = fromTree<Level>(c.text);
        // Only the text reader's failure is asserted directly; the tree's is shown by its error
        // matching the expected one.
        EXPECT_FALSE(text.read);
        EXPECT_EQ(text.error, c.error);
        EXPECT_EQ(tree.error, c.error);
    }
}

TEST(RecordListsText, AModelsFramesWithTheirWallsAndLightsReadApartToTheSameModel) {
    const std::string modelHead = "tag: m\nkill on collision: true\nlisten for collision: false\nrun code: false\n"
                                  "code: ''\nanimation speed: 40\nplay once: false\nloop: true\n"
                                  "start at random frame: false\n";
    const std::string frameWalls = "  - walls:\n" + wall + wall + "    lights:\n" + indented(light);
    struct Case {
        const char* layout;
        std::string text;
        size_t frames, wallsOfLast;
        std::string error; // empty when the text reads
    };
    const std::vector<Case> cases = {
        {"the writer's layout", modelHead + "frames:\n" + frameWalls + frameWalls, 2, 2, ""},
        {"walls and lights in flow style inside block frames",
         modelHead + "frames:\n  - {lights: [{pos: [0, 0], luminance: 1, color: [1, 2, 3]}], "
                     "walls: [{type: 101, pos: [1, 2, 3, 4], color: [5, 6, 7, 8]}]}\n",
         1, 1, ""},
        {"null and empty lists, and a frame of nothing",
         modelHead + "frames:\n  - walls:\n    lights: []\n  - walls: []\n    lights:\n", 2, 0, ""},
        {"two walls keys in a frame, of which the first counts",
         modelHead + "frames:\n  - walls:\n" + wall + "    lights: []\n    walls:\n" + wall + wall, 1, 1, ""},
        {"frames in flow style stay in the tree",
         modelHead + "frames: [{walls: [{type: 119, pos: [0, 0, 1, 1], color: [1, 2, 3, 4]}], lights: []}]\n", 1, 1,
         ""},
        {"a bad wall in the second frame", modelHead + "frames:\n" + frameWalls + "  - walls:\n    - type: q\n", 0,
         0, "23:13: invalid scalar: q"},
        {"a bad light written before bad walls: the walls come first",
         modelHead + "frames:\n  - lights:\n    - pos: [0, 0]\n    walls:\n    - type: q\n", 0, 0,
         "14:13: invalid scalar: q"},
        {"walls that are a number", modelHead + "frames:\n  - walls: 3\n    lights: []\n", 0, 0,
         "11:12: not a sequence: walls"},
        {"a frame without lights", modelHead + "frames:\n  - walls:\n" + wall, 0, 0, "11:5: key not found: lights"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Outcome text = fromText<Model>(c.text), tree = fromTree<Model>(c.text);
        EXPECT_EQ(text.error, c.error);
        EXPECT_EQ(tree.error, c.error);
        EXPECT_EQ(text.yaml, tree.yaml);
        // Refused cases end here, once both errors and both YAML results are compared.
        if (!c.error.empty() || !text.read)
            continue;
        // A fresh read, so the counts are checked on a model known to hold this text alone.
        Model model;
        model.readYamlText(c.text);
        ASSERT_EQ(model.frames.size(), c.frames);
        EXPECT_EQ(model.frames.back().walls.size(), c.wallsOfLast);
        // The last frame's cachedWallCount must be refreshed by the read too.
        EXPECT_EQ(model.frames.back().cachedWallCount, int32_t(c.wallsOfLast));
    }
}

// A text may hold as nodes one value for every 50 bytes, and at least
// 100,000. A list of more values than that is read when it is in block style,
// since its entries never become nodes, in every list a level or model has;
// the same list in flow style, or one entry of more values, is refused at
// the first value past the bound, before the nodes are built.
TEST(RecordListsText, OnlyListsReadApartMayHoldMoreValuesThanTheTextAllows) {
    const size_t entries = 12000; // of at least nine values each: past 100,000
    auto repeated = [&](const std::string& entry) {
        std::string out;
        for (size_t i = 0; i < entries; ++i)
            out += entry;
        return out;
    };
    const std::string flowActor = "  - {tag: a, model tag: m, pos: [1, 2], rot: 3}\n";
    const std::string flowZone = "  - {tag: z, enabled: true, code: c, bounds: [1, 2, 3, 4]}\n";
    const std::string flowReceiver = "  - {tag: 1, pos: [1, 2], x: [1, 2, 3, 4]}\n";
    // One flat list of nine numbers per entry, so each entry alone holds at least nine values.
    const std::string flowPoint = "  - [1, 2, 3, 4, 5, 6, 7, 8, 9]\n";
    const std::string flowLight = "  - {pos: [1, 2], luminance: 1, color: [1, 2, 3]}\n";
    const std::string flowNote = "  - {pos: [1, 2], text: t, x: [1, 2, 3]}\n";
    const std::string flowWall = "    - {type: 119, pos: [0, 0, 1, 1], color: [1, 2, 3, 4]}\n";
    struct Case {
        const char* list;
        std::string text;
        std::function<size_t(const Level&)> count;
    };
    const std::vector<Case> cases = {
        {"frame walls", levelWith({{"walls", repeated(flowWall)}}), [](const Level& l) { return l.frame.walls.size(); }},
        {"frame lights", levelWith({{"frame lights", repeated("  " + flowLight)}}),
         [](const Level& l) { return l.frame.lights.size(); }},
        {"actors", levelWith({{"actors", repeated(flowActor)}}), [](const Level& l) { return l.actors.size(); }},
        {"events", levelWith({{"events", repeated(flowZone)}}), [](const Level& l) { return l.events.size(); }},
        {"receivers", levelWith({{"receivers", repeated(flowReceiver)}}),
         [](const Level& l) { return l.receivers.size(); }},
        {"grav points", levelWith({{"grav points", repeated(flowPoint)}}),
         [](const Level& l) { return l.gravPoints.size(); }},
        {"lights", levelWith({{"lights", repeated(flowLight)}}), [](const Level& l) { return l.lights.size(); }},
        {"notes", levelWith({{"notes", repeated(flowNote)}}), [](const Level& l) { return l.notes.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // For these texts, size / 50 is under 100,000, so the bound in force is the 100,000 floor.
        ASSERT_LT(c.text.size() / 50, size_t(100000));
        Level level;
        ASSERT_NO_THROW(level.readYamlText(c.text));
        // Read apart, every one of the 12,000 entries arrives.
        EXPECT_EQ(c.count(level), entries);
        // The tree reader must refuse the same text, naming its exact size in bytes.
        Outcome tree = fromTree<Level>(c.text);
        EXPECT_NE(tree.error.find(": too many values for a file of " + std::to_string(c.text.size()) +
                                  " bytes (more than 100000 held at once)"),
                  std::string::npos)
            << tree.error;
    }
    // A model's frames, and walls inside one frame.
    const std::string modelHead = "tag: m\nkill on collision: true\nlisten for collision: false\nrun code: false\n"
                                  "code: ''\nanimation speed: 40\nplay once: false\nloop: true\n"
                                  "start at random frame: false\nframes:\n";
    // First, 12,000 frames in flow style inside a block list; then one frame whose block walls
    // list holds 12,000 flow walls.
    for (const std::string& text :
         {modelHead + repeated("  - {walls: [{type: 119, pos: [0, 0, 1, 1], color: [1, 2, 3, 4]}], lights: []}\n"),
          modelHead + "  - lights: []\n    walls:\n" + repeated(flowWall)}) {
        Model model;
        ASSERT_NO_THROW(model.readYamlText(text));
        // A product above zero shows there is a frame and its last frame has walls; the exact
        // counts are not checked.
        EXPECT_GT(model.frames.size() * model.frames.back().walls.size(), size_t(0));
        EXPECT_NE(fromTree<Model>(text).error.find("too many values"), std::string::npos);
    }
}

TEST(RecordListsText, TooManyValuesAreRefusedAtTheFirstValuePastTheBound) {
    // The root sequence is the first value, zero k the (k + 2)th, at column 2 + 3k.
    std::string zeros = "[";
    for (int i = 0; i < 100000; ++i)
        zeros += "0, ";
    zeros += "]\n";
    // The full message, with its advice about block style and anchors, is fixed for the bare
    // document.
    const std::string past = "1:299999: too many values for a file of " + std::to_string(zeros.size()) +
                             " bytes (more than 100000 held at once): long lists are read only in block style, "
                             "one \"- \" entry after another, in a file without anchors";
    // In a level the list starts on line 10, after "actors:"; its entries are
    // read apart, but one entry of too many values is refused all the same.
    const std::string oneHugeActor = levelWith({{"actors", "  - " + zeros}});
    // The grav points in flow style are nodes with everything else.
    const std::string flowPoints = levelWith({{"grav points", "  " + zeros}});
    struct Case {
        const char* what;
        std::function<void()> read;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a whole document", [&] { parseYaml(zeros); }, past},
        {"one entry of a list read apart", [&] { Level().readYamlText(oneHugeActor); }, "10:300003: "},
        {"a list in flow style", [&] { Level().readYamlText(flowPoints); }, "13:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            // Reached only if the read did not throw.
            ADD_FAILURE() << "read";
        } catch (const YamlError& e) {
            std::string error = std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
            // Only the expected prefix is compared, so a case may fix just the position, or the
            // position and the start of the message.
            EXPECT_EQ(error.substr(0, c.error.size()), c.error);
            EXPECT_NE(e.message.find("too many values"), std::string::npos) << e.message;
        }
    }
}
