// Keyboard and mouse as per-frame state. In text mode keys are tracked by the
// character they give on a US layout (Shift, Caps Lock, Ctrl and the keypad
// applied); otherwise by raw SDL key symbol.
#pragma once
#include <SDL/SDL.h>

#include "bx_types.h"

struct InputRecord {
    bool keyEvent = false;
    int lastKey = 0;
    bool keyDown[512] = {};
    int lastChar = 0;
    bool charDown[512] = {};
    int modifiers = 0;
    Point mouse;
    Point mouseMove;
    bool leftDown = false, middleDown = false, rightDown = false;
};

// Event side, called by the shell.
void handleEvent(const SDL_Event& event);
void endInputFrame();
void resetInput();

// The character Ctrl with a letter gives in text mode: Ctrl+A is 1, Ctrl+Z 26.
constexpr int ctrlChar(char letter) { return letter - 'a' + 1; }

// Queries.
bool keyPressed(int code);            // went down since the previous frame
bool keyReleased(int code);           // went up since the previous frame
bool keyTyped(int code);              // pressed or auto-repeated; -1 is any key
bool keyHeld(int key);                // live state of an SDL key symbol
bool keyHeldPlain(unsigned char ch);  // key for ch held, no Shift, Ctrl or Alt
bool keyHeldShift(unsigned char ch);  // ... with Shift only
bool keyHeldCtrl(unsigned char ch);   // ... with Ctrl only
bool keyHeldAlt(unsigned char ch);    // ... with Alt only
bool keyPressedAlt(unsigned char ch); // key for ch went down since the previous frame, with Alt only
bool shiftHeld();
bool altHeld();
bool ctrlHeld();
int keysHeldCount();                  // SDL symbols 0..126 held
const InputRecord& inputState();
int mouseX();
int mouseY();
int mouseWheel();                     // wheel clicks this frame, up positive
Point mousePosition();
void setMouseZoom(int screenPixelsPerPicturePixel); // the shell's pixelZoom(): mouse positions are in picture pixels
Point mouseDelta();
bool mouseLeftHeld();
bool mouseMiddleHeld();
bool mouseRightHeld();
bool mouseButtonPressed(int i);       // 0 left, 1 middle, 2 right
bool mouseButtonReleased(int i);
void hideMouseCursor();
void showMouseCursor();
void warpMouse(int x, int y);
void textModeOn();
void textModeOff();
bool textModeEnabled();

int translateKey(int sym, int mods);  // the character code a key gives under a modifier mask
int keyForChar(unsigned char ch, int mods); // the SDL key symbol that types ch under a modifier mask
int modifierOfKey(int sym);           // the modifier bit a held modifier key sets, as SDL keeps it; 0 for other keys

// Test seam: when fed input is on, the held-key array, the modifier state and
// the mouse position are read from values the test sets instead of from SDL.
// Events still enter through handleEvent, exactly as SDL delivers them.
void useFedInput(bool on);
void feedKeyHeld(int sym, bool held);
void feedModifiers(int mods);
void feedMousePosition(int x, int y);
SDL_Event makeKeyEvent(bool down, int sym, int mods); // a key event as SDL would send it
SDL_Event makeMouseMotionEvent(int x, int y);         // a pointer move as SDL would send it
SDL_Event makeMouseButtonEvent(bool down, int button); // a button event at the current pointer
