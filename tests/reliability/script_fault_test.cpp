// Faulty level and model code inside a running play state: a model whose
// every function fails, a zone that never ends, and actors that call every
// function of the script interface with wrong types and missing arguments.
// The game must go on (the scripts' per-frame pass completes every frame)
// and every fault must be reported once, not once a frame.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orva_game.h"
#include "orva_test.h"
#include "required_content.h"
#include "world_catalog.h"
#include "script_test_limits.h"

namespace {

morlin::Wall wall(float x1, float y1, float x2, float y2) {
    return morlin::Wall(x1, y1, x2, y2, 255, 255, 255, 255, morlin::LINE_SOLID);
}

morlin::Model& addModel(morlin::WorldCatalog& world, const std::string& tag, const std::string& code) {
    world.models.emplace_back();
    morlin::Model& model = world.models.back();
    model.tag = tag;
    model.code = code;
    model.killOnCollision = false;
    model.frames.assign(1, morlin::ModelFrame());
    return model;
}

void addActor(morlin::WorldCatalog& world, const std::string& modelTag, float x, float y) {
    morlin::Level& level = world.levels.at(0);
    level.actors.emplace_back();
    level.actors.back().modelTag = modelTag;
    level.actors.back().position = Vec2(x, y);
}

// Arguments of the wrong kind for any function of the interface: none at
// all, tables, text that is no number, numbers no function can use, and
// functions.
const std::vector<std::string> kWrongArguments = {
    "",
    "{}, {}, {}, {}, {}, {}, {}, {}",
    "'x', 'y', 'z', 'w', 'v', 'u', 't', 's'",
    "0/0, 1/0, -1/0, 2^31, -2^31 - 1, 1e30, -1e30, 0/0",
    "print, print, print, print, print, print, print, print",
};

// Counts the "script error: ORIGIN: message" lines of standard error by origin.
std::map<std::string, int> errorLinesByOrigin(const std::string& text) {
    std::map<std::string, int> counts;
    std::istringstream lines(text);
    std::string line;
    const std::string prefix = "script error: ";
    while (std::getline(lines, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        size_t colon = line.find(": ", prefix.size());
        counts[line.substr(prefix.size(), colon - prefix.size())]++;
    }
    return counts;
}

// A play state over one level "cave" holding the models the game itself
// spawns (ship, thruster particles, explosions), the faulty model's actor
// across the ship, the callers, a heartbeat actor last, and the endless zone.
class ScriptFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        setManualTicks(100000);
        OrvaGame::godMode = true; // the ship must survive touching the faulty actor
        shared.models.clear();
        shared.levels.clear();
        shared.levels.emplace_back();
        shared.levels[0].tag = "cave";
        shared.levels[0].areaTopLeft = Vec2(0, 0);
        shared.levels[0].areaBottomRight = Vec2(1000, 1000);
        shared.startLevel = "cave";
        shared.startPosition = Vec2(100, 100);
        for (const char* tag : morlin::REQUIRED_MODELS) {
            addModel(shared, tag, "").frames[0].addWall(wall(-5, -5, 10, 0));
            shared.models.back().runCode = false;
        }
    }

    void TearDown() override {
        OrvaGame::godMode = false;
        resetTestInput();
    }

    // Fails in all four functions; two frames switching every millisecond so
    // `frame` runs, and a picture across the ship so `collision` runs.
    void addFaultyModel() {
        morlin::Model& faulty = addModel(shared, "faulty",
                                         "init = function(this) error('init fails') end,\n"
                                         "update = function(this) error('update fails') end,\n"
                                         "frame = function(this) error('frame fails') end,\n"
                                         "collision = function(this) error('collision fails') end");
        faulty.listenForCollision = true;
        faulty.animationSpeed = 1;
        faulty.frames.assign(2, morlin::ModelFrame());
        for (morlin::ModelFrame& frame : faulty.frames)
            frame.addWall(wall(-20, 0, 20, 0));
        addActor(shared, "faulty", 100, 100);
    }

    // One actor whose update runs `call`, far from the ship.
    void addCaller(const std::string& call) {
        std::string tag = "call_" + std::to_string(callers++);
        addModel(shared, tag, "init = function(this) end,\nupdate = function(this) " + call + " end");
        addActor(shared, tag, 900, 900);
    }

    // Counts the frames in which the per-frame pass reached the last actor.
    void addHeartbeat() {
        addModel(shared, "heartbeat", "init = function(this) end,\n"
                                      "update = function(this) beats = (beats or 0) + 1 end");
        addActor(shared, "heartbeat", 900, 900);
    }

    void addZone(const std::string& tag, const std::string& code) {
        shared.levels[0].events.emplace_back();
        morlin::EventZone& zone = shared.levels[0].events.back();
        zone.tag = tag;
        zone.code = code;
        zone.bounds = bxRectangle(0, 0, 1000, 1000);
    }

    // Starts the level and runs `frames` frames of 17 ms; returns what was
    // written to standard error and fills `beats` with the heartbeat after
    // each frame.
    std::string play(int frames, std::vector<uint32_t>& beats) {
        OrvaGame game(&shared);
        shared.restart = true;
        testing::internal::CaptureStderr();
        game.onEnter();
        // A smaller budget than the game's own, only so that a runaway zone
        // costs the test less time; it is stopped the same way.
        setScriptInstructionBudget(game.scripts->host, 2000000);
        for (int i = 0; i < frames; i++) {
            advanceManualTicks(17);
            game.update();
            endFrame();
            beats.push_back(uint32_t(game.scripts->host.getGlobalNumber("beats")));
            game.scripts->host.clearStack();
        }
        endlessRuns = int(game.scripts->host.getGlobalNumber("endless_runs"));
        game.scripts->host.clearStack();
        return testing::internal::GetCapturedStderr();
    }

    morlin::WorldCatalog shared;
    int callers = 0;
    int endlessRuns = 0; // how often the endless zone started, after play()
};

TEST_F(ScriptFaultTest, FaultsInEveryKindOfCodeAreReportedOnceAndThePlayGoesOn) {
    addFaultyModel();
    std::vector<std::string> names;
    for (const luaL_Reg* f = ScriptRuntime::worldFunctions; f->name; ++f)
        names.push_back(f->name);
    for (const luaL_Reg* f = OrvaGame::playFunctions; f->name; ++f)
        names.push_back(f->name);
    for (const std::string& name : names)
        for (const std::string& arguments : kWrongArguments)
            addCaller(name + "(" + arguments + ")");
    addHeartbeat();
    addZone("endless", "endless_runs = (endless_runs or 0) + 1 while true do end");

    const int frames = 150; // 2.5 s of game time: past crashes and their respawns
    std::vector<uint32_t> beats;
    std::string errors = play(frames, beats);

    // The per-frame pass reached the last actor in every frame.
    for (int i = 0; i < frames; i++)
        ASSERT_EQ(beats[size_t(i)], uint32_t(i + 1)) << "frame " << i << "\n" << errors;

    std::map<std::string, int> byOrigin = errorLinesByOrigin(errors);
    for (const char* function : {"init", "update", "frame", "collision"})
        EXPECT_EQ(byOrigin["model faulty, " + std::string(function)], 1) << function << "\n" << errors;
    EXPECT_EQ(byOrigin["level cave, zone endless at 0, 0"], 1) << errors;
    EXPECT_NE(errors.find("script took too long (not run again until the level starts again)\n"),
              std::string::npos) << errors;
    // Stopped once, then left alone: it does not cost its budget every frame.
    EXPECT_EQ(endlessRuns, 1) << errors;
    int reportedCallers = 0;
    for (const auto& entry : byOrigin) {
        EXPECT_EQ(entry.second, 1) << entry.first << " reported more than once\n" << errors;
        reportedCallers += entry.first.compare(0, 11, "model call_") == 0 ? 1 : 0;
    }
    // Tables where numbers or text belong are refused by every function that
    // takes arguments, so many of the callers must have been reported.
    EXPECT_GT(reportedCallers, int(names.size())) << errors;
    std::printf("%d callers of %zu functions, %d reported a fault, each once, in %d frames\n", callers,
                names.size(), reportedCallers, frames);
}

// Two scripts that each add an actor of a model that does not exist, every
// frame: each wrong tag is a fault of its own, reported once.
TEST_F(ScriptFaultTest, UnknownModelTagsFromSeveralScriptsAreReportedOnceEach) {
    addCaller("actor_add('ghost', 1)");
    addCaller("actor_add('phantom', 1)");
    addHeartbeat();
    std::vector<uint32_t> beats;
    std::string errors = play(10, beats);
    EXPECT_EQ(beats.back(), 10u);
    std::map<std::string, int> byOrigin = errorLinesByOrigin(errors);
    EXPECT_EQ(byOrigin["actor_add(\"ghost\")"], 1) << errors;
    EXPECT_EQ(byOrigin["actor_add(\"phantom\")"], 1) << errors;
}

} // namespace
