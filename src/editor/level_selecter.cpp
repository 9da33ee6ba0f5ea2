#include "level_selecter.h"

#include "bx_input.h"
#include "bx_math.h"
#include "bx_text.h"
#include "world_catalog.h"

int GUI_LEVEL_SELECTER::selectedLevel = 0;

// Opens on the shared level index with the arrival direction 0.
GUI_LEVEL_SELECTER::GUI_LEVEL_SELECTER(const morlin::EventZone& zone_, morlin::WorldCatalog* catalog_)
    : zone(zone_), catalog(catalog_) {
    fadeInTime = 260;
}

// Levels may have been deleted since the index was set, so it is limited
// before every use.
morlin::Level& GUI_LEVEL_SELECTER::shownLevel() {
    const int count = static_cast<int>(catalog->levels.size());
    if (selectedLevel >= count)
        selectedLevel = count - 1;
    if (selectedLevel < 0)
        selectedLevel = 0;
    return catalog->levels[static_cast<size_t>(selectedLevel)];
}

// Panning, the direction, browsing, cancelling and the click on a receiver.
void GUI_LEVEL_SELECTER::update() {
    if (mouseRightHeld()) {
        const Point delta = mouseDelta();
        view.x += delta.x;
        view.y += delta.y;
    }
    if (keyHeld(SDLK_HOME))
        view = Vec2(0, 0);
    chooseDirection();
    const int count = static_cast<int>(catalog->levels.size());
    shownLevel();
    if (keyTyped('>'))
        selectedLevel = selectedLevel + 1 >= count ? 0 : selectedLevel + 1;
    if (keyTyped('<'))
        selectedLevel = selectedLevel - 1 < 0 ? count - 1 : selectedLevel - 1;
    if (keyPressed(ctrlChar('q'))) {
        manager->popOverlay();  // deletes this overlay and the zone with it
        return;
    }
    if (mouseButtonReleased(0))
        addZoneAtReceiver();
}

// The arrows held give one of eight directions; pairs first, then single
// arrows. With no arrow held the direction stays.
void GUI_LEVEL_SELECTER::chooseDirection() {
    const bool up = keyHeld(SDLK_UP), down = keyHeld(SDLK_DOWN);
    const bool right = keyHeld(SDLK_RIGHT), left = keyHeld(SDLK_LEFT);
    if (right && up)
        direction = 1;
    else if (up && left)
        direction = 3;
    else if (left && down)
        direction = 5;
    else if (down && right)
        direction = 7;
    else if (right)
        direction = 0;
    else if (up)
        direction = 2;
    else if (left)
        direction = 4;
    else if (down)
        direction = 6;
}

// A click within 10 pixels of a receiver of the level shown (the first in the
// list wins) gives the zone its teleport code, adds it to the level being
// edited and closes the overlay.
bool GUI_LEVEL_SELECTER::addZoneAtReceiver() {
    morlin::Level& shown = shownLevel();
    const Point mouse = mousePosition();
    for (const morlin::Receiver& receiver : shown.receivers) {
        if (distance(mouse.x - view.x, mouse.y - view.y, receiver.pos.x, receiver.pos.y) < 10) {
            zone.code = teleportCode(direction, shown.tag, receiver.tag);
            catalog->currentLevel().events.push_back(zone);
            manager->popOverlay();  // deletes this overlay
            return true;
        }
    }
    return false;
}

// Writes a text as a Lua string literal. A level tag is the author's own
// typing, so a quote, backslash or line break in it must not end the string
// and turn the rest of the tag into code.
static std::string luaString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\0': quoted += "\\0"; break;
        default: quoted += c;
        }
    }
    return quoted + "\"";
}

// Direction, level and receiver for the script functions, then the teleport.
std::string GUI_LEVEL_SELECTER::teleportCode(int direction, const std::string& levelTag, int number) {
    return "player_dir(" + intToString(direction) + ");\n" +
           "level_select(" + luaString(levelTag) + ");\n" +
           "receiver_select(\"" + intToString(number) + "\");\n" +
           "player_teleport();\n" +
           "player_breaks();";
}
