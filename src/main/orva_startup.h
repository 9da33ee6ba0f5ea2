// The program's start-up: every shared resource under its short name, the
// world from the data directory, the named states, and the main menu.
#pragma once

namespace morlin {
class WorldCatalog;
}

// Font, sound effects, music, layer loops and pictures, each missing file
// named on standard error; frame rate 60. False when a picture is missing.
bool loadSharedResources();
void registerStates(morlin::WorldCatalog& world); // "GAME", "EDIT", "MODELER", "BUY_ORVA", "MENU"
void orvaStartup();                  // the shell's start-up callback: all of the above, then the menu
morlin::WorldCatalog& sharedWorld(); // the world every state shares
