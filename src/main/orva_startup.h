// The program's start-up: every shared resource under its short name, the
// world from the data directory, the named states, and the main menu.
#pragma once

namespace morlin {
class WorldCatalog;
}

void loadSharedResources();          // font, sound effects, music, layer loops, images; frame rate 60
void registerStates(morlin::WorldCatalog& world); // "GAME", "EDIT", "MODELER", "BUY_ORVA", "MENU"
void orvaStartup();                  // the shell's start-up callback: all of the above, then the menu
morlin::WorldCatalog& sharedWorld(); // the world every state shares
