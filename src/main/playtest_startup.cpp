#include "playtest_startup.h"

#include <unistd.h>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "bx_state.h"
#include "orva_game.h"
#include "pause_menu.h"
#include "world_catalog.h"

void startStraightIntoGame() {
    loadFont("data/fonts/proggy.ttf", "proggy", 12, false, false);
    // A picture that cannot be read stops the program, so only a file that
    // is there is loaded; a world without lights never selects it.
    if (access("data/imgs/light_blur.png", R_OK) == 0)
        loadImage("data/imgs/light_blur.png", "light", false);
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
