// The text boxes' exchange file "txt_wndw_output.txt" in the working folder,
// through which text is copied out of and into the program (F5 and F8).
#pragma once
#include <string>

extern const char* const textExchangeFileName;

// Replaces the exchange file with `text`. The text goes to a staged file that
// is renamed over the old one only once it was written completely, so a write
// that fails leaves the old file as it was. False when nothing was written.
bool writeTextExchangeFile(const std::string& text);

// The whole exchange file, every byte of it. False when it cannot be opened or read.
bool readTextExchangeFile(std::string& contents);
