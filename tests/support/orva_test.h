// Shared test fixtures: one window under Xvfb, a manual clock, input fed
// exactly as SDL delivers it, and paths to fixture files.
#pragma once
#include <string>

#include "bx_capture.h"
#include "bx_clock.h"
#include "bx_input.h"
#include "bx_shell.h"

// Opens the process's 640x480 window (windowed, dummy audio) once, and switches
// to the manual clock and fed input. Later calls only re-select those seams.
void openTestWindow();

// Clears the input records and every fed key, modifier and mouse value.
void resetTestInput();

// Key and mouse events as SDL would send them; the held-key array follows.
void pressKey(int sym, int mods = 0);
void releaseKey(int sym, int mods = 0);
void moveMouse(int x, int y);
void pressMouseButton(int button);   // SDL button number: 1 left, 2 middle, 3 right, 4/5 wheel
void releaseMouseButton(int button);

// Closes the input frame, as the shell does after drawing.
void endFrame();

// Clears the back buffer to black, ready for a pixel test.
void clearFrame();

// An absolute path to a file under tests/data.
std::string testDataPath(const std::string& relative);
