// The first joystick SDL finds drives the program as the keyboard does: one
// table maps its stick, hat and buttons to keys, and each change of what the
// pad holds enters the input layer as the key events and held keys a
// keyboard would give, so that no state has to know about the pad.
//
// Layout (an Xbox-style pad as Linux numbers it): stick or hat left/right
// turn, up/down thrust and reverse; A thrusts and is "1" in the menu, B
// reverses and is "2", holding Y self-destructs and Y is "3"; Back is G, which
// shows or hides the ghost; Start is the Pause key, which pauses and resumes
// play and leaves the closing screen.
#pragma once
#include <SDL/SDL.h>

// Axis values inside this distance from the centre count as the centre.
constexpr int kPadDeadZone = 8000;

// Opens the first joystick, if there is one; the shell calls it after SDL's
// start. Safe to call again.
void openGamepad();
// Whether a joystick is open, so that screens can say how to use it.
bool gamepadConnected();
// Receives each key the pad presses (`down`) or lets go.
typedef void (*PadKeyHandler)(bool down, int key);
// Takes a joystick event and hands the keys whose state it changes to
// `keyChanged`; false for any other event. The input layer passes every
// event here first and turns the keys into key events.
bool handlePadEvent(const SDL_Event& event, PadKeyHandler keyChanged);
// Whether the pad holds `key` down now.
bool padHoldsKey(int key);
// Forgets what the pad holds, without key events (tests, a lost pad).
void resetGamepad();
