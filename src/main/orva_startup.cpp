#include "orva_startup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "buy_orva.h"
#include "bx_audio.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "bx_state.h"
#include "level_editor.h"
#include "main_menu.h"
#include "media_loading.h"
#include "modeler.h"
#include "orva_game.h"
#include "pause_menu.h"
#include "world_catalog.h"
#include "world_notice.h"

morlin::WorldCatalog& sharedWorld() {
    static morlin::WorldCatalog world;
    return world;
}

bool loadSharedResources() {
    // A missing font leaves every text blank; say so, the game still plays.
    const std::string font = morlin::fontPath();
    if (access(font.c_str(), R_OK) != 0)
        std::fprintf(stderr, "orva: missing font %s\n", font.c_str());
    loadFont(font, "proggy", 12, false, false);
    bool picturesMissing = false;
    for (const morlin::MediaFile& media : morlin::MEDIA_FILES) {
        if (morlin::loadedAtStartUp(media.kind) && !morlin::loadMediaFile(media) &&
            media.kind == morlin::MediaKind::Picture)
            picturesMissing = true;
    }
    setFrameRate(60);
    setFillMode(false);
    return !picturesMissing;
}

void registerStates(morlin::WorldCatalog& world) {
    OrvaGame::makePauseMenu = morlin::newPauseMenu;
    StateManager& states = stateManager();
    states.addState("GAME", new OrvaGame(&world));
    states.addState("EDIT", new morlin::Editor(&world));
    states.addState("MODELER", new morlin::Modeler(&world));
    states.addState("BUY_ORVA", new BuyOrva());
    states.addState("MENU", new morlin::MainMenu(&world));
}

void orvaStartup() {
    // The menu, the lights and the end screen draw pictures by name, and the
    // image registry stops the program at the first one that is missing: stop
    // here instead, after the lines that name every missing file.
    if (!loadSharedResources()) {
        std::fprintf(stderr, "orva: cannot start without its pictures; build or install the game again\n");
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    morlin::showWorldReport(sharedWorld().loadWorld());
    registerStates(sharedWorld());
    stateManager().switchTo("MENU");
}
