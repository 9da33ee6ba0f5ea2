// The overlay that turns a zone drawn in the level editor into a teleport:
// the author browses the levels with '<' and '>', picks the arrival direction
// with the arrow keys and clicks a receiver of the level shown. The zone then
// gets the code that teleports the player to that receiver and is added to
// the level being edited; Ctrl+Q closes without adding it.
#pragma once
#include <string>

#include "bx_state.h"
#include "bx_types.h"
#include "event_zone.h"

namespace morlin {
class WorldCatalog;
class Level;
}

class GUI_LEVEL_SELECTER : public State {
public:
    // Index of the level shown, shared by every selecter of the run so that
    // the next teleport opens on the same destination.
    static int selectedLevel;

    GUI_LEVEL_SELECTER(const morlin::EventZone& zone, morlin::WorldCatalog* catalog);

    void update() override;
    void draw() override;

    // The five lines of Lua that send the player, facing `direction`, to
    // receiver `number` of the level `levelTag`.
    static std::string teleportCode(int direction, const std::string& levelTag, int number);

    morlin::EventZone zone;          // the zone as drawn; its code is replaced
    morlin::WorldCatalog* catalog;   // not owned
    Vec2 view{0, 0};                 // pan of the level shown
    int direction = 0;               // 0 right, counter-clockwise in steps of 45 degrees

private:
    morlin::Level& shownLevel();     // the level at selectedLevel, limited to the level count
    void chooseDirection();
    bool addZoneAtReceiver();        // true once the overlay has closed
    void drawReceivers();
    void drawFrameAndTexts();
};
