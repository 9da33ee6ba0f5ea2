#include "playtest_startup.h"

#include <unistd.h>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "bx_state.h"
#include "media_loading.h"
#include "orva_game.h"
#include "pause_menu.h"
#include "world_catalog.h"

void startStraightIntoGame() {
    loadFont(morlin::fontPath(), "proggy", 12, false, false);
    // A picture that cannot be read stops the program, so only a file that
    // is there is loaded; a world without lights never selects it.
    const std::string light = morlin::mediaPath(*morlin::findMediaFile("light"));
    if (access(light.c_str(), R_OK) == 0)
        loadImage(light, "light", false);
    setFrameRate(60);
    setFillMode(false);
    // The world and the state live until the process ends, as the program's own.
    morlin::WorldCatalog* world = new morlin::WorldCatalog();
    world->loadWorld();
    world->restart = true;
    OrvaGame::makePauseMenu = morlin::newPauseMenu;
    stateManager().addState("GAME", new OrvaGame(world));
    stateManager().switchTo("GAME");
}
