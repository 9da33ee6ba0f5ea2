// A play state over a small world built in code: one level "cave" with a
// 1000 x 1000 area, no gravity and no friction, and a ship model whose
// picture is a small triangle around the origin. The clock is manual and the
// keys are fed, so every frame and flight step runs exactly when a test says.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orva_game.h"
#include "orva_test.h"
#include "required_content.h"
#include "world_catalog.h"

class GameTest : public ::testing::Test {
protected:
    static constexpr uint32_t kStartTicks = 100000;

    void SetUp() override {
        openTestWindow();
        setManualTicks(kStartTicks);
        OrvaGame::godMode = false;
        shared.models.clear();
        shared.levels.clear();
        morlin::Level& cave = addLevel("cave");
        cave.areaTopLeft = Vec2(0, 0);
        cave.areaBottomRight = Vec2(1000, 1000);
        addShipModel();
        shared.startLevel = "cave";
        shared.startPosition = Vec2(100, 100);
    }

    void TearDown() override {
        game.reset();
        resetTestInput();
    }

    morlin::Level& addLevel(const std::string& tag) {
        shared.levels.emplace_back();
        shared.levels.back().tag = tag;
        return shared.levels.back();
    }

    // A model with one frame of `walls` and no code of its own unless given.
    morlin::Model& addModel(const std::string& tag, const std::vector<morlin::Wall>& walls,
                            const std::string& code = "") {
        shared.models.emplace_back();
        morlin::Model& model = shared.models.back();
        model.tag = tag;
        model.code = code;
        model.runCode = !code.empty();
        model.frames.assign(1, morlin::ModelFrame());
        for (const morlin::Wall& wall : walls) model.frames[0].addWall(wall);
        return model;
    }

    // The ship: a triangle from (-5, -5) to (10, 0) to (-5, 5).
    void addShipModel() {
        addModel(morlin::SHIP_MODEL, {wall(-5, -5, 10, 0), wall(10, 0, -5, 5), wall(-5, 5, -5, -5)});
    }

    static morlin::Wall wall(float x1, float y1, float x2, float y2) {
        return morlin::Wall(x1, y1, x2, y2, 255, 255, 255, 255, morlin::LINE_SOLID);
    }

    morlin::Actor& addActor(const std::string& modelTag, float x, float y, std::size_t levelIndex = 0) {
        morlin::Level& level = shared.levels.at(levelIndex);
        level.actors.emplace_back();
        level.actors.back().modelTag = modelTag;
        level.actors.back().position = Vec2(x, y);
        return level.actors.back();
    }

    // Builds the play state and enters it as the main menu would.
    void start() {
        game = std::make_unique<OrvaGame>(&shared);
        shared.restart = true;
        game->onEnter();
    }

    // The current level of the play state's own world.
    morlin::Level& playLevel() { return game->world.currentLevel(); }

    // One frame of `ms` milliseconds: the play state's update, then the
    // input frame closes as the shell closes it.
    void runFrame(uint32_t ms = 17) {
        advanceManualTicks(ms);
        game->update();
        endFrame();
    }

    // Runs Lua in the play state's interpreter; fails the test on an error.
    void lua(const std::string& code) {
        ScriptHost& host = game->scripts->host;
        int status = host.runStringStatus(code);
        EXPECT_EQ(status, 0) << code << ": " << host.lastError();
        host.clearStack();
    }

    float luaNumber(const std::string& expression) {
        lua("test_result = " + expression);
        float value = game->scripts->host.getGlobalNumber("test_result");
        game->scripts->host.clearStack();
        return value;
    }

    bool luaBool(const std::string& expression) {
        lua("test_result = " + expression);
        bool value = game->scripts->host.getGlobalBool("test_result");
        game->scripts->host.clearStack();
        return value;
    }

    morlin::WorldCatalog shared;
    std::unique_ptr<OrvaGame> game;
};
