// The main menu, the pause menu and the closing screen in windows of 640 x
// 480, 1280 x 720 and 1920 x 1080: each keeps its 640 x 480 layout, centred
// in the window, and every text lies on a ground of its own, so the pixels
// of its box are the same whether bright lines lie behind it or not.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "buy_orva.h"
#include "bx_audio.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_state.h"
#include "frame_region.h"
#include "main_menu.h"
#include "media_loading.h"
#include "orva_startup.h"
#include "orva_test.h"
#include "pause_menu.h"
#include "required_content.h"
#include "world_catalog.h"

using morlin::MainMenu;
using morlin::PauseMenu;

namespace {

struct WindowSize {
    int w, h;
};
const WindowSize kSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}};

// A window of the size; the swap lets the GL driver take up the new size
// of its buffers, as the game's next frame would.
void resizeWindow(int w, int h) {
    windowedMode(w, h);
    SDL_GL_SwapBuffers();
    SDL_GL_SwapBuffers();
}

// Green lines 23 pixels apart across and down the whole window and beyond.
void drawLineGrid() {
    setColor(0, 255, 0);
    for (int x = -20; x < 2000; x += 23)
        drawLine(static_cast<float>(x), -20, static_cast<float>(x + 300), 1200);
    for (int y = -20; y < 1200; y += 23)
        drawLine(-20, static_cast<float>(y), 2000, static_cast<float>(y + 200));
}

// The whole pixels inside a box.
FrameRegion grab(const bxRectangle& box) {
    const int left = static_cast<int>(std::ceil(box.x)), top = static_cast<int>(std::ceil(box.y));
    const int right = static_cast<int>(std::floor(box.x + box.w)), bottom = static_cast<int>(std::floor(box.y + box.h));
    return grabRegion(left, top, right - left, bottom - top);
}

// The boxes drawn with lines behind and without must agree pixel for pixel.
void expectSameBoxes(const std::vector<FrameRegion>& withLines, const std::vector<FrameRegion>& without,
                     const std::vector<std::string>& names) {
    ASSERT_EQ(withLines.size(), without.size());
    for (size_t i = 0; i < withLines.size(); i++) {
        EXPECT_GT(withLines[i].w * withLines[i].h, 0) << names[i];
        EXPECT_TRUE(withLines[i] == without[i]) << names[i] << ": a background line crosses it";
    }
}

// A game under the pause menu that draws the line grid when asked.
class LinedState : public State {
public:
    void draw() override {
        if (lines)
            drawLineGrid();
    }
    bool lines = false;
};

class MenuLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        setManualTicks(1000);
        morlin::setMediaFolder(std::string(ORVA_SOURCE_DIR) + "/data");
        static const bool loaded = loadSharedResources();
        ASSERT_TRUE(loaded);
    }
    void TearDown() override { resizeWindow(640, 480); }
    static void TearDownTestSuite() {
        closeAudio();
        openAudio();
    }
    // Where a point of the 640 x 480 layout lies in a window of `size`.
    static float shiftX(const WindowSize& size) { return static_cast<float>((size.w - 640) / 2); }
    static float shiftY(const WindowSize& size) { return static_cast<float>((size.h - 480) / 2); }
};

// The background level: the line grid as walls, or nothing.
morlin::WorldCatalog menuWorld(bool lines) {
    morlin::WorldCatalog world;
    world.levels.clear();
    world.levels.emplace_back();
    world.levels.back().tag = morlin::MENU_BACKGROUND_LEVEL;
    if (lines) {
        for (int x = -1500; x < 1500; x += 23)
            world.levels.back().frame.addWall(
                morlin::Wall(static_cast<float>(x), -1500, static_cast<float>(x + 300), 1500, 0, 255, 0, 255, morlin::LINE_SOLID));
        for (int y = -1500; y < 1500; y += 23)
            world.levels.back().frame.addWall(
                morlin::Wall(-1500, static_cast<float>(y), 1500, static_cast<float>(y + 200), 0, 255, 0, 255, morlin::LINE_SOLID));
    }
    return world;
}

TEST_F(MenuLayoutTest, TheMainMenuIsCentredAndItsTextsHaveTheirOwnGround) {
    resizeWindow(640, 480);
    const bxRectangle choice640 = MainMenu::choiceBoxes()[0];
    const bxRectangle title640 = MainMenu::titleBox();
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        resizeWindow(size.w, size.h);
        EXPECT_FLOAT_EQ(MainMenu::choiceBoxes()[0].x, choice640.x + shiftX(size));
        EXPECT_FLOAT_EQ(MainMenu::choiceBoxes()[0].y, choice640.y + shiftY(size));
        EXPECT_FLOAT_EQ(MainMenu::titleBox().x, title640.x + shiftX(size));
        EXPECT_FLOAT_EQ(MainMenu::titleBox().y, title640.y + shiftY(size));

        std::vector<bxRectangle> boxes = MainMenu::choiceBoxes();
        boxes.pop_back(); // the gamepad's line, drawn only with a pad
        std::vector<std::string> names = {"choice 1", "choice 2", "choice 3"};
        boxes.push_back(MainMenu::quitLineBox());
        names.push_back("esc: quit");
        boxes.push_back(MainMenu::helpCardBox());
        names.push_back("help card");
        boxes.push_back(MainMenu::titleBox());
        names.push_back("title");
        std::vector<FrameRegion> shots[2];
        for (int lines = 0; lines < 2; lines++) {
            morlin::WorldCatalog world = menuWorld(lines == 1);
            MainMenu menu(&world);
            MainMenu::driftOffset = Vec2(0, 0);
            MainMenu::driftVelocity = Vec2(0, 0);
            clearFrame();
            menu.draw();
            for (const bxRectangle& box : boxes)
                shots[lines].push_back(grab(box));
        }
        // The grid does reach the text: it lights the window around it.
        EXPECT_GT(grabRegion(0, 0, size.w, size.h).count([](const Rgba8& p) { return p.g > 200 && p.r < 60; }), 5000);
        expectSameBoxes(shots[1], shots[0], names);
    }
}

TEST_F(MenuLayoutTest, ThePauseMenusKeysLieOnACardNoScribbleCrosses) {
    resizeWindow(640, 480);
    const bxRectangle card640 = PauseMenu::cardBox();
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        resizeWindow(size.w, size.h);
        const bxRectangle card = PauseMenu::cardBox();
        EXPECT_FLOAT_EQ(card.x, card640.x + shiftX(size));
        EXPECT_FLOAT_EQ(card.y, card640.y + shiftY(size));
        FrameRegion shots[2];
        for (int lines = 0; lines < 2; lines++) {
            StateManager manager;
            LinedState game;
            game.lines = lines == 1;
            manager.addState("GAME", &game);
            manager.switchTo("GAME");
            PauseMenu::scribbles.clear();
            std::srand(7);
            manager.pushOverlay(new PauseMenu());
            if (lines == 1) {
                // A scribble straight through the card, besides the random ones.
                morlin::ModelFrame across;
                for (float y = card.y; y < card.y + card.h; y += 4)
                    across.addWall(morlin::Wall(0, y, static_cast<float>(size.w), y + 2, 255, 0, 0, 255, morlin::LINE_SOLID));
                PauseMenu::scribbles.insert(PauseMenu::scribbles.begin(), across);
            }
            clearFrame();
            manager.drawStates();
            shots[lines] = grab(card);
            manager.popOverlay();
        }
        expectSameBoxes({shots[1]}, {shots[0]}, {"the keys' card"});
        const int lit = shots[0].count([](const Rgba8& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        EXPECT_GT(lit, 100) << "the keys are drawn on the card";
    }
    PauseMenu::scribbles.clear();
}

TEST_F(MenuLayoutTest, TheClosingScreenIsCentredAndItsLineHasItsOwnGround) {
    for (const WindowSize& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        resizeWindow(size.w, size.h);
        EXPECT_FLOAT_EQ(BuyOrva::pictureCentre().x, static_cast<float>(size.w / 2));
        EXPECT_FLOAT_EQ(BuyOrva::pictureCentre().y, static_cast<float>(size.h / 2));
        BuyOrva screen;
        screen.summary = runSummary(185000, 2);
        const bxRectangle box = screen.summaryBox();
        EXPECT_NEAR(box.x + box.w / 2, static_cast<float>(size.w / 2), 2) << "the run's line is centred";
        FrameRegion shots[2];
        for (int lines = 0; lines < 2; lines++) {
            clearFrame();
            if (lines == 1)
                drawLineGrid();
            screen.draw();
            shots[lines] = grab(box);
        }
        expectSameBoxes({shots[1]}, {shots[0]}, {"the run's line"});
    }
}

} // namespace
