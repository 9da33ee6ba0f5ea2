// The main menu's help card for a first start: drawn line by line, clear of
// the title and of the choices.
#include <gtest/gtest.h>

#include "bx_audio.h"
#include "bx_font.h"
#include "frame_region.h"
#include "main_menu.h"
#include "media_loading.h"
#include "orva_startup.h"
#include "orva_test.h"
#include "required_content.h"
#include "world_catalog.h"

using morlin::MainMenu;

namespace {

bool overlap(const bxRectangle& a, const bxRectangle& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        setManualTicks(1000);
        morlin::setMediaFolder(std::string(ORVA_SOURCE_DIR) + "/data");
        static const bool loaded = loadSharedResources(); // once: every load adds the sounds again
        ASSERT_TRUE(loaded) << "the menu needs its font and title picture";
        ASSERT_NE(currentFont(), nullptr);
        // Only the background level, empty: nothing else lights the window.
        world.levels.clear();
        world.levels.emplace_back();
        world.levels.back().tag = morlin::MENU_BACKGROUND_LEVEL;
    }
    // The sounds and music the start-up load brought in are freed (a leak
    // check at exit would report them), and the mixer is left open as the
    // test window opened it.
    static void TearDownTestSuite() {
        closeAudio();
        openAudio();
    }
    morlin::WorldCatalog world;
};

} // namespace

TEST_F(MainMenuTest, TheHelpCardLiesClearOfTheTitleAndTheChoicesInsideTheWindow) {
    const bxRectangle card = MainMenu::helpCardBox();
    ASSERT_GT(card.w, 0);
    ASSERT_GT(card.h, 0);
    EXPECT_FALSE(overlap(card, MainMenu::titleBox())) << "the card covers the title";
    const std::vector<bxRectangle> choices = MainMenu::choiceBoxes();
    ASSERT_EQ(choices.size(), sizeof morlin::MENU_STARTS / sizeof morlin::MENU_STARTS[0] + 1);
    for (size_t i = 0; i < choices.size(); i++)
        EXPECT_FALSE(overlap(card, choices[i])) << "the card covers choice line " << i;
    EXPECT_GE(card.x, 0);
    EXPECT_LE(card.x + card.w, 640);
    EXPECT_GE(card.y, 0);
    // The world's notice (files that do not read) takes the band from 34
    // pixels above the window's bottom.
    EXPECT_LE(card.y + card.h, 480 - 34) << "the card runs into the notice band";
    for (const bxRectangle& line : MainMenu::helpLineBoxes()) {
        EXPECT_GE(line.x, card.x);
        EXPECT_LE(line.x + line.w, card.x + card.w);
    }
}

// Drawn over an empty background, every line of the card lights its own
// box in the card's pale blue.
TEST_F(MainMenuTest, EveryLineOfTheHelpCardIsDrawn) {
    MainMenu menu(&world);
    clearFrame();
    menu.draw();
    const std::vector<bxRectangle> lines = MainMenu::helpLineBoxes();
    ASSERT_EQ(lines.size(), MainMenu::helpLines().size());
    for (size_t i = 0; i < lines.size(); i++) {
        FrameRegion box = grabRegion(static_cast<int>(lines[i].x), static_cast<int>(lines[i].y),
                                     static_cast<int>(lines[i].w), static_cast<int>(lines[i].h));
        const int lit = box.count([](const Rgba8& p) { return p.b > 200 && p.g > 170 && p.r > 150; });
        EXPECT_GT(lit, 3 * static_cast<int>(MainMenu::helpLines()[i].size()))
            << "line " << i << " \"" << MainMenu::helpLines()[i] << "\" is not drawn";
    }
}
