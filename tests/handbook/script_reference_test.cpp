// docs/scripting.md against the script interface the game really registers:
// every function a play registers has exactly one entry, every entry names a
// registered function, and every entry's example compiles and calls it.
//
// The registered names come from a started play state's interpreter: the
// globals that are C functions carrying the runtime or the play state as
// their upvalue, so a function registered from any table, present or future,
// is found, and Lua's own library functions are not.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "orva_game.h"
#include "orva_test.h"
#include "required_content.h"
#include "scratch_folder.h"
#include "script_host.h"
#include "world_catalog.h"

namespace {

std::string referencePath() { return std::string(ORVA_SOURCE_DIR) + "/docs/scripting.md"; }

// One "### `name(arguments)`" entry and the "Example: `...`" line under it.
struct Entry {
    int line = 0;
    std::string example;
};

struct Reference {
    std::map<std::string, Entry> entries;
    std::vector<std::string> problems;  // malformed or repeated headings
};

Reference readReference(const std::string& text) {
    static const std::regex heading("### `([a-z_][a-z0-9_]*)\\([^`]*\\)`");
    static const std::regex example("Example: `(.*)`");
    Reference reference;
    std::istringstream lines(text);
    std::string line, current;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        std::smatch match;
        if (line.rfind("### ", 0) == 0) {
            current.clear();
            if (!std::regex_match(line, match, heading)) {
                reference.problems.push_back("line " + std::to_string(number) + " is not a function heading: " + line);
            } else if (reference.entries.count(match[1])) {
                reference.problems.push_back("line " + std::to_string(number) + " repeats " + match[1].str());
            } else {
                current = match[1];
                reference.entries[current].line = number;
            }
        } else if (line.rfind("## ", 0) == 0) {
            current.clear();
        } else if (!current.empty() && std::regex_match(line, match, example)) {
            reference.entries[current].example = match[1];
        }
    }
    return reference;
}

// The names of the globals that are the game's script functions: C functions
// registered with one of `owners` (the runtime, the play state) as upvalue 1.
std::set<std::string> registeredFunctions(lua_State* state, std::set<const void*> owners) {
    std::set<std::string> names;
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING && lua_iscfunction(state, -1) &&
            lua_getupvalue(state, -1, 1) != nullptr) {
            if (lua_islightuserdata(state, -1) && owners.count(lua_touserdata(state, -1)))
                names.insert(lua_tostring(state, -3));
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    return names;
}

class ScriptReference : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        setManualTicks(100000);
        world.levels.emplace_back();
        world.levels.back().tag = "cave";
        world.models.emplace_back();
        world.models.back().tag = morlin::SHIP_MODEL;
        world.models.back().frames.assign(1, morlin::ModelFrame());
        world.startLevel = "cave";
        game = std::make_unique<OrvaGame>(&world);
        world.restart = true;
        game->onEnter();
        reference = readReference(readWholeFile(referencePath()));
    }
    void TearDown() override {
        game.reset();
        resetTestInput();
    }

    morlin::WorldCatalog world;
    std::unique_ptr<OrvaGame> game;
    Reference reference;
};

TEST_F(ScriptReference, HeadingsAreAllFunctionEntries) {
    ASSERT_FALSE(reference.entries.empty()) << referencePath() << " has no function entries";
    for (const std::string& problem : reference.problems)
        ADD_FAILURE() << referencePath() << ": " << problem;
}

TEST_F(ScriptReference, EveryRegisteredFunctionHasAnEntryAndEveryEntryIsRegistered) {
    std::set<std::string> registered = registeredFunctions(game->scripts->host.luaState(), {game.get(), game->scripts.get()});
    // The play state registers the world functions, then its own.
    ASSERT_TRUE(registered.count("actor_x") && registered.count("player_x")) << "the play state registered nothing";
    for (const std::string& name : registered)
        EXPECT_TRUE(reference.entries.count(name)) << name << " is registered but has no entry in docs/scripting.md";
    for (const auto& [name, entry] : reference.entries)
        EXPECT_TRUE(registered.count(name)) << "docs/scripting.md:" << entry.line << " describes " << name
                                            << ", which the game does not register";
}

// An example that does not compile, or shows another function, misleads.
TEST_F(ScriptReference, EveryEntryHasAnExampleThatCompilesAndCallsItsFunction) {
    ScriptHost compiler;
    for (const auto& [name, entry] : reference.entries) {
        if (entry.example.empty()) {
            ADD_FAILURE() << "docs/scripting.md:" << entry.line << ": " << name << " has no example line";
            continue;
        }
        EXPECT_NE(entry.example.find(name + "("), std::string::npos)
            << "docs/scripting.md:" << entry.line << ": the example of " << name << " does not call it: "
            << entry.example;
        compiler.defineGlobalChunk("example", entry.example);
        EXPECT_EQ(compiler.lastError(), "") << "docs/scripting.md:" << entry.line << ": the example of " << name
                                            << " does not compile: " << entry.example;
    }
}

// The checks above only mean something if the reader finds entries that are
// there and refuses headings that are not entries.
TEST(ScriptReferenceReader, ReadsEntriesAndRefusesOtherHeadings) {
    Reference read = readReference("## Group\n"
                                   "### `actor_x([x])`\n"
                                   "Getter.\n"
                                   "Example: `actor_x(1)`\n"
                                   "### `time()`\n"
                                   "### actor_y\n"
                                   "### `time()`\n");
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries["actor_x"].example, "actor_x(1)");
    EXPECT_EQ(read.entries["actor_x"].line, 2);
    EXPECT_EQ(read.entries["time"].example, "");
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_NE(read.problems[0].find("line 6"), std::string::npos) << read.problems[0];
    EXPECT_NE(read.problems[1].find("repeats time"), std::string::npos) << read.problems[1];
}

} // namespace
