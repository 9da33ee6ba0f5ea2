#include "playtest_startup.h"

#include <unistd.h>

#include "buy_orva.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "bx_state.h"
#include "media_loading.h"
#include "orva_game.h"
#include "pause_menu.h"
#include "world_catalog.h"
#include "world_notice.h"

// Loads a picture of the media list under its name when its file is there.
static bool loadPictureIfPresent(const char* name) {
    const std::string path = morlin::mediaPath(*morlin::findMediaFile(name));
    if (access(path.c_str(), R_OK) != 0)
        return false;
    loadImage(path, name, false);
    return true;
}

void startStraightIntoGame() {
    loadFont(morlin::fontPath(), "proggy", 12, false, false);
    // A picture that cannot be read stops the program, so only a file that
    // is there is loaded; a world without lights never selects it.
    loadPictureIfPresent("light");
    const bool closingScreen = loadPictureIfPresent("buy_orva");
    setFrameRate(60);
    setFillMode(false);
    // The world and the state live until the process ends, as the program's own.
    morlin::WorldCatalog* world = new morlin::WorldCatalog();
    morlin::showWorldReport(world->loadWorld());
    world->restart = true;
    OrvaGame::makePauseMenu = morlin::newPauseMenu;
    stateManager().addState("GAME", new OrvaGame(world));
    // fade_to_menu() ends on the closing screen, as in the program; there is
    // no menu behind it to return to.
    if (closingScreen)
        stateManager().addState("BUY_ORVA", new BuyOrva());
    stateManager().switchTo("GAME");
}
