// Joystick events as SDL delivers them, for tests that feed a pad through
// handleEvent.
#pragma once
#include <SDL/SDL.h>

SDL_Event makePadAxisEvent(int axis, int value);
SDL_Event makePadHatEvent(int hat, int value);
SDL_Event makePadButtonEvent(bool down, int button);
