// A small world built in code and a fresh script runtime over it, with the
// helpers the runtime and script-interface tests share: placing models,
// actors, zones and receivers, starting the scripts, running Lua in them and
// reading a log that the scripts write.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script_runtime.h"
#include "script_test_host.h"
#include "script_world_api.h"
#include "world_catalog.h"

// Code for a model whose four functions call the global hooks on_init,
// on_update, on_frame and on_collision when a test has defined them, with
// the actor's table and the model's tag.
inline std::string hookedModelCode(const std::string& modelTag) {
    std::string code;
    for (const char* function : {"init", "update", "frame", "collision"}) {
        code += std::string(function) + " = function(this) if on_" + function + " then on_" + function +
                "(this, '" + modelTag + "') end end,\n";
    }
    return code;
}

class ScriptWorldTest : public ::testing::Test {
protected:
    // An empty world with one level "home".
    void SetUp() override {
        world.models.clear();
        world.levels.clear();
        addLevel("home");
        world.currentLevelIndex = 0;
        runtime = std::make_unique<ScriptRuntime>();
    }

    void TearDown() override {
        runtime.reset();
    }

    morlin::Level& addLevel(const std::string& tag) {
        world.levels.emplace_back();
        world.levels.back().tag = tag;
        return world.levels.back();
    }

    morlin::Level& level(std::size_t index = 0) { return world.levels.at(index); }

    // A model running `code`; by default one that calls the test's hooks.
    morlin::Model& addModel(const std::string& tag, const std::string& code = "") {
        world.models.emplace_back();
        world.models.back().tag = tag;
        world.models.back().code = code.empty() ? hookedModelCode(tag) : code;
        return world.models.back();
    }

    // An actor with a stored tag of its own, linked when the scripts start.
    morlin::Actor& addActor(const std::string& modelTag, float x = 0, float y = 0, std::size_t levelIndex = 0) {
        morlin::Level& target = level(levelIndex);
        target.actors.emplace_back();
        morlin::Actor& actor = target.actors.back();
        actor.tag = "stored_" + std::to_string(++storedActors);
        actor.modelTag = modelTag;
        actor.position = Vec2(x, y);
        return actor;
    }

    morlin::EventZone& addZone(const std::string& code, const bxRectangle& bounds, std::size_t levelIndex = 0) {
        level(levelIndex).events.emplace_back();
        morlin::EventZone& zone = level(levelIndex).events.back();
        zone.code = code;
        zone.bounds = bounds;
        return zone;
    }

    // Defines log() for the scripts, then sets the runtime up on the world.
    void start() {
        world.relinkAllActors();
        host().runString("log_lines = {} function log(s) table.insert(log_lines, tostring(s)) end");
        runtime->setPlayerPosition(&ship);
        runtime->setup(world);
    }

    ScriptHost& host() { return runtime->host; }

    // Runs a chunk that must succeed, leaving the stack empty.
    void run(const std::string& code) {
        int status = host().runStringStatus(code);
        EXPECT_EQ(0, status) << host().lastError() << "\nin: " << code;
        host().clearStack();
    }

    // A Lua expression's value as text ("nil" for nil).
    std::string eval(const std::string& expression) {
        run("test_value = tostring(" + expression + ")");
        return host().getGlobalString("test_value");
    }

    bool holds(const std::string& expression) { return eval(expression) == "true"; }

    // What the scripts logged since the last call, comma-separated.
    std::string takeLog() {
        std::string text = eval("table.concat(log_lines, ',')");
        run("log_lines = {}");
        return text;
    }

    morlin::WorldCatalog world;
    std::unique_ptr<ScriptRuntime> runtime;
    Vec2 ship;
    int storedActors = 0;
};

// What `action` writes to standard error.
inline std::string stderrOf(const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}
