#include "orva_startup.h"

#include "buy_orva.h"
#include "bx_audio.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "bx_state.h"
#include "level_editor.h"
#include "main_menu.h"
#include "modeler.h"
#include "orva_game.h"
#include "pause_menu.h"
#include "world_catalog.h"

// Short names and files of the sound effects in data/audio/se/.
static const char* const SOUND_EFFECTS[] = {
    "fuel", "thrusting_forward", "thrusting_backward", "turning_right", "turning_left",
    "suicide", "dying", "respawn", "hub_door_closing", "hub_door_closed",
};

// Short names and files of the music tracks in data/audio/bgm/.
static const struct {
    const char* file;
    const char* name;
} MUSIC_TRACKS[] = {
    {"ambient_chunk_light.ogg", "ambient_chunk_light"},
    {"stasis_001.wav", "stasis_001"},
    {"time_clock.wav", "time_clock"},
    {"slow_burn.wav", "slow_burn"},
    {"think_about_what_your_doing.wav", "think"},
    {"tension_on_the_roof.wav", "tension_on_the_roof"},
    {"splatter_platter.wav", "splatter_platter"},
    {"working_through_it.ogg", "working_through_it"},
    {"mist_drift.ogg", "mist_drift"},
    {"pink_crystal_drive.ogg", "pink_crystal_drive"},
};

morlin::WorldCatalog& sharedWorld() {
    static morlin::WorldCatalog world;
    return world;
}

void loadSharedResources() {
    loadFont("data/fonts/proggy.ttf", "proggy", 12, false, false);
    for (const char* name : SOUND_EFFECTS)
        loadSound(std::string("data/audio/se/") + name + ".wav", name);
    for (const auto& track : MUSIC_TRACKS)
        loadMusic(std::string("data/audio/bgm/") + track.file, track.name);
    // The layer loops play on mixer channels, so they load as sound effects.
    for (int i = 1; i <= 6; i++) {
        std::string name = "b_c" + std::to_string(i);
        loadSound("data/audio/bgm/" + name + ".ogg", name);
    }
    loadImage("data/imgs/orva_font.png", "orva_font", false);
    loadImage("data/imgs/buy_orva.png", "buy_orva", false);
    loadImage("data/imgs/light_blur.png", "light", false);
    setFrameRate(60);
    setFillMode(false);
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
    loadSharedResources();
    sharedWorld().loadWorld();
    registerStates(sharedWorld());
    stateManager().switchTo("MENU");
}
