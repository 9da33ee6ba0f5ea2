// The main menu: a slowly drifting level of the world behind the title and
// three numbered choices that start a level, and under them a card for a
// first start (the keys, fuel, beacons, switches and what kills); Escape
// quits, and Shift+E opens the level editor (a key the menu does not show).
#pragma once
#include <string>
#include <vector>

#include "bx_state.h"
#include "bx_types.h"
#include "world_catalog.h"

namespace morlin {

class MainMenu : public State {
public:
    explicit MainMenu(WorldCatalog* sharedWorld);

    void onEnter() override;
    void update() override;
    void draw() override;

    WorldCatalog* sharedWorld;

    // Where the menu's parts lie in the window (with its font and title
    // picture loaded), the 640 x 480 layout centred in larger windows: the title picture; each choice's text and, last, the
    // gamepad's line under them (where it shows while a pad is connected);
    // the help card's lines and the card round them.
    static bxRectangle titleBox();
    static std::vector<bxRectangle> choiceBoxes();
    static std::vector<bxRectangle> helpLineBoxes();
    static bxRectangle helpCardBox();
    static bxRectangle quitLineBox();  // "esc: quit"
    static const std::vector<std::string>& helpLines();

    // The background's drift, kept for the whole run.
    static inline Vec2 driftOffset{0, 300};
    static inline Vec2 driftVelocity{0, 0.1f};
    static inline uint32_t lastDriftChange = 0;

private:
    void startLevel(const char* level, float x, float y);
    void changeBackgroundLevel();
};

} // namespace morlin
