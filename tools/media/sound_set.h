// Writes the game's sound effects and music into a data folder.
#pragma once
#include <string>

// Writes data/audio/se/*.wav and data/audio/bgm/*; false on a write failure.
bool writeSounds(const std::string& dataFolder);
