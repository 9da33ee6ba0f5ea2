/*
 * Turns SDL events into a per-frame input record and answers key, modifier and mouse questions by
 * comparing it with a snapshot taken at the end of the previous frame. Each event goes through
 * handleEvent; joystick events are consumed first and come back as synthetic key events, so pad
 * and keyboard share one record. endInputFrame then samples the mouse and modifiers, copies the
 * current record into the previous one and clears the per-frame presses, so edge queries hold only
 * between the events and that call. Text mode chooses whether codes are translated characters or
 * raw key syms, and fed input replaces SDL's live keys, modifiers and mouse.
 */
#include "bx_input.h"

#include <cstring>

#include "bx_gamepad.h"

// Both sides of each modifier count as one, so Left and Right Shift are never told apart in the
// queries below.
static const int MOD_SHIFT = KMOD_LSHIFT | KMOD_RSHIFT;
static const int MOD_CTRL = KMOD_LCTRL | KMOD_RCTRL;
static const int MOD_ALT = KMOD_LALT | KMOD_RALT;
static const int MOD_NUMLOCK = KMOD_NUM;
// Caps Lock shifts the symbol keys as well as letters here, so Caps with '1' gives '!' in
// translateKey.
static const int MOD_SHIFT_OR_CAPS = MOD_SHIFT | KMOD_CAPS;

static InputRecord currentRecord;
// Snapshot of currentRecord taken by endInputFrame; keyPressed, keyReleased and the mouse button
// edges compare against it.
static InputRecord previousRecord;
// True: key queries read charDown and lastChar (translated characters); false: keyDown and lastKey
// (raw syms).
static bool textMode = true;
// SDL's live key-state array, indexed by sym; fetched by resetInput or lazily by keyHeld.
static const Uint8* liveKeys = nullptr;

// The keys that went down since the end of the last frame, each with the
// modifiers its event carried, so that a chord pressed (and even released)
// within one frame is seen with its modifiers.
static bool downThisFrame[512] = {};
static int modsOfPress[512] = {};

// Screen pixels per picture pixel, which the shell sets with every video mode.
static int mouseZoom = 1;

// While true, keyHeld, sampleMouse and sampleModifiers read the fed values below instead of SDL.
static bool fedInput = false;
static Uint8 fedKeys[SDLK_LAST + 1] = {};
static int fedMods = 0;
static int fedMouseX = 0, fedMouseY = 0;

// The US layout's unshifted keys and the symbols Shift gives them.
static const int SHIFT_PAIRS[][2] = {
    {'`', '~'}, {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'},
    {'7', '&'}, {'8', '*'}, {'9', '('}, {'0', ')'}, {'-', '_'}, {'=', '+'}, {'[', '{'},
    {']', '}'}, {';', ':'}, {'\'', '"'}, {',', '<'}, {'.', '>'}, {'/', '?'}, {'\\', '|'},
};

// With Num Lock off the keypad digits act as the navigation keys printed on them.
static const int KEYPAD_NAVIGATION[10] = {
    SDLK_INSERT, SDLK_END, SDLK_DOWN, SDLK_PAGEDOWN, SDLK_LEFT,
    0, SDLK_RIGHT, SDLK_HOME, SDLK_UP, SDLK_PAGEUP,
};

// Guards every index into the 512-entry per-code arrays used here.
static bool validCode(int code) { return code >= 0 && code < 512; }

// Key sym plus modifiers to the character it types. Example: 'a' with Shift gives 'A'; with Ctrl
// gives 1 (97 - 96); with Ctrl and Shift, 'A' is no longer lowercase, so it stays 'A'. Modifier
// and lock keys give 0.
int translateKey(int sym, int mods) {
    if (sym >= SDLK_NUMLOCK && sym <= SDLK_COMPOSE)
        return 0;
    int c = sym;
    if (mods & MOD_SHIFT_OR_CAPS) {
        if (c >= 'a' && c <= 'z') {
            c -= 32;
        } else {
            for (const auto& pair : SHIFT_PAIRS)
                if (c == pair[0]) {
                    c = pair[1];
                    break;
                }
        }
    }
    // Ctrl turns a letter into its control code, 1 to 26.
    if ((mods & MOD_CTRL) && c >= 'a' && c <= 'z')
        c -= 96;
    else if (c == SDLK_KP_DIVIDE)
        return '/';
    else if (c == SDLK_KP_MULTIPLY)
        return '*';
    if (c == SDLK_KP_MINUS)
        return '-';
    if (c == SDLK_KP_PLUS)
        return '+';
    // Keypad Enter types a carriage return, as the main Enter key does.
    if (c == SDLK_KP_ENTER)
        return 13;
    if (mods & MOD_NUMLOCK) {
        if (c >= SDLK_KP0 && c <= SDLK_KP9)
            return '0' + (c - SDLK_KP0);
        if (c == SDLK_KP_PERIOD)
            return '.';
    } else {
        // KP5 maps to the table's 0 entry, so it types nothing.
        if (c >= SDLK_KP0 && c <= SDLK_KP9)
            return KEYPAD_NAVIGATION[c - SDLK_KP0];
        if (c == SDLK_KP_PERIOD)
            return SDLK_DELETE;
    }
    return c;
}

// Inverse of translateKey: the key sym that types `ch` under `mods`, so held-key queries can ask
// by character. Example: '!' with Shift goes back to '1'.
int keyForChar(unsigned char ch, int mods) {
    int k = ch;
    if (mods & MOD_SHIFT_OR_CAPS) {
        if (k >= 'A' && k <= 'Z') {
            k += 32;
        } else {
            for (const auto& pair : SHIFT_PAIRS)
                if (k == pair[1]) {
                    k = pair[0];
                    break;
                }
        }
    }
    // The keypad's operator keys answer for their characters, shifted or not.
    switch (ch) {
    // Checked on the original character, so these five always name the keypad keys, never the
    // main-row ones.
    case '/': return SDLK_KP_DIVIDE;
    case '*': return SDLK_KP_MULTIPLY;
    case '-': return SDLK_KP_MINUS;
    case '+': return SDLK_KP_PLUS;
    case 13: return SDLK_KP_ENTER;
    default: break;
    }
    if (mods & MOD_NUMLOCK) {
        // With Num Lock on, digits name the keypad digit keys; '5' gives SDLK_KP5, not the
        // main-row '5'.
        if (k >= '0' && k <= '9')
            return SDLK_KP0 + (k - '0');
        if (k == '.')
            return SDLK_KP_PERIOD;
    } else {
        // Inverses of the Num Lock off mapping: KP5 typed 0 and keypad period typed Delete (127).
        if (k == 0)
            return SDLK_KP5;
        if (k == 127)
            return SDLK_KP_PERIOD;
    }
    return k;
}

// The KMOD bit a modifier key sets, 0 for any other key.
int modifierOfKey(int sym) {
    switch (sym) {
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_RSHIFT: return KMOD_RSHIFT;
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_RCTRL: return KMOD_RCTRL;
    case SDLK_LALT: return KMOD_LALT;
    case SDLK_RALT: return KMOD_RALT;
    case SDLK_LMETA: return KMOD_LMETA;
    case SDLK_RMETA: return KMOD_RMETA;
    case SDLK_MODE: return KMOD_MODE;
    default: return 0;
    }
}

// The modifiers held once a key event has happened. SDL gives a modifier
// key's own event the mask from before it, so its own bit is added or
// taken away here.
static int modifiersAfter(const SDL_Event& event) {
    int mods = event.key.keysym.mod;
    int bit = modifierOfKey(event.key.keysym.sym);
    // Example: Left Shift going down with mod 0 yields KMOD_LSHIFT; its release with KMOD_LSHIFT
    // yields 0.
    return event.type == SDL_KEYDOWN ? (mods | bit) : (mods & ~bit);
}

// A key the pad presses or lets go enters as the keyboard's would.
static void padKeyChanged(bool down, int key) {
    // Pad keys carry no modifiers. The synthetic event is a key event, which handlePadEvent
    // rejects, so it is recorded without looping.
    handleEvent(makeKeyEvent(down, key, 0));
}

void handleEvent(const SDL_Event& event) {
    if (handlePadEvent(event, padKeyChanged))
        return;
    InputRecord& in = currentRecord;
    switch (event.type) {
    case SDL_KEYDOWN: {
        int sym = event.key.keysym.sym;
        // Translated with the event's own mask, so a modifier key's translation does not see its
        // own bit.
        int c = translateKey(sym, event.key.keysym.mod);
        in.modifiers = modifiersAfter(event);
        // Raised on every key-down, auto-repeats included; keyTyped consumes it.
        in.keyEvent = true;
        in.lastKey = sym;
        if (validCode(sym)) {
            if (!in.keyDown[sym]) { // a new press, not the key's auto-repeat
                downThisFrame[sym] = true;
                modsOfPress[sym] = event.key.keysym.mod;
            }
            in.keyDown[sym] = true;
        }
        // Modifier keys translate to 0, so they set charDown[0] and leave lastChar 0.
        if (validCode(c))
            in.charDown[c] = true;
        in.lastChar = c;
        break;
    }
    case SDL_KEYUP: {
        // In text mode a release forgets every held key, so a key that is
        // still physically down counts again only once it is pressed anew.
        if (textMode) {
            std::memset(in.keyDown, 0, sizeof in.keyDown);
            std::memset(in.charDown, 0, sizeof in.charDown);
        }
        int sym = event.key.keysym.sym;
        int c = translateKey(sym, event.key.keysym.mod);
        in.modifiers = modifiersAfter(event);
        if (validCode(sym))
            in.keyDown[sym] = false;
        if (validCode(c))
            in.charDown[c] = false;
        break;
    }
    case SDL_MOUSEMOTION:
        // Integer division before the cast: at zoom 2, screen x 301 becomes picture x 150.
        in.mouse.x = static_cast<float>(event.motion.x / mouseZoom);
        in.mouse.y = static_cast<float>(event.motion.y / mouseZoom);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            in.leftDown = true;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            in.middleDown = true;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            in.rightDown = true;
        break;
    case SDL_MOUSEBUTTONUP:
        // The wheel counts on the release of its virtual buttons only.
        if (event.button.button == SDL_BUTTON_LEFT)
            in.leftDown = false;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            in.middleDown = false;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            in.rightDown = false;
        else if (event.button.button == SDL_BUTTON_WHEELUP) {
            // mouse.z sums the steps of this frame; mouseMove.z holds the last direction only.
            in.mouse.z += 1;
            in.mouseMove.z = 1;
        } else if (event.button.button == SDL_BUTTON_WHEELDOWN) {
            in.mouse.z -= 1;
            in.mouseMove.z = -1;
        }
        break;
    default:
        break;
    }
}

// The mouse position and modifier state as SDL (or a test) reports them now.
static void sampleMouse(int& x, int& y) {
    if (fedInput) {
        x = fedMouseX;
        y = fedMouseY;
    } else {
        SDL_GetMouseState(&x, &y);
        x /= mouseZoom; // screen pixels to picture pixels
        y /= mouseZoom;
    }
}

static int sampleModifiers() { return fedInput ? fedMods : static_cast<int>(SDL_GetModState()); }

// Call once per frame, after all events; it overwrites the event-driven mouse position with a
// fresh sample.
void endInputFrame() {
    InputRecord& in = currentRecord;
    int x = 0, y = 0;
    sampleMouse(x, y);
    in.mouse.x = static_cast<float>(x);
    in.mouse.y = static_cast<float>(y);
    // Wheel steps are zeroed here, so they are seen only by queries made before this call.
    in.mouse.z = 0;
    // Movement is measured against the previous frame's sample, or against a warp point.
    in.mouseMove.x = in.mouse.x - previousRecord.mouse.x;
    in.mouseMove.y = in.mouse.y - previousRecord.mouse.y;
    in.mouseMove.z = 0 - previousRecord.mouse.z;
    in.modifiers = sampleModifiers();
    // Must follow every update above, so the snapshot holds the sampled position and modifiers.
    previousRecord = currentRecord;
    // Keeps keyPressedAlt to presses of the frame now beginning.
    std::memset(downThisFrame, 0, sizeof downThisFrame);
}

// Clears what resetInput forgets in one record.
static void clearRecord(InputRecord& r) {
    r.mouse.x = r.mouse.y = 0;
    r.mouseMove.x = r.mouseMove.y = 0;
    r.leftDown = r.middleDown = r.rightDown = false;
    r.lastKey = 0;
    r.keyEvent = false;
    std::memset(r.keyDown, 0, sizeof r.keyDown);
}

// Returns to text mode and restarts key repeat: first repeat after 500 ms, then every 30 ms.
void resetInput() {
    textMode = true;
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 30);
    liveKeys = SDL_GetKeyState(nullptr);
    clearRecord(currentRecord);
    clearRecord(previousRecord);
    std::memset(downThisFrame, 0, sizeof downThisFrame);
}

// Whether `code` is down in the array the key mode tracks.
static bool downIn(const InputRecord& r, int code) {
    // Codes outside the array range are never down.
    if (!validCode(code))
        return false;
    return textMode ? r.charDown[code] : r.keyDown[code];
}

bool keyPressed(int code) { return downIn(currentRecord, code) && !downIn(previousRecord, code); }

bool keyReleased(int code) { return !downIn(currentRecord, code) && downIn(previousRecord, code); }

// A code of -1 means whatever was typed last. True once per key event, repeats included, since the
// flag is cleared on success; a later call in the same frame falls back to the press edge.
bool keyTyped(int code) {
    int last = textMode ? currentRecord.lastChar : currentRecord.lastKey;
    if (code == -1)
        code = last;
    if (currentRecord.keyEvent && last == code) {
        currentRecord.keyEvent = false;
        return true;
    }
    return keyPressed(code);
}

// Physical state by key sym: the pad wins, then fed keys, then SDL's live array. Ignores text
// mode.
bool keyHeld(int key) {
    if (key < 0 || key >= SDLK_LAST)
        return false;
    if (padHoldsKey(key))
        return true;
    if (fedInput)
        return fedKeys[key] != 0;
    if (!liveKeys)
        liveKeys = SDL_GetKeyState(nullptr);
    return liveKeys && liveKeys[key] != 0;
}

// Which of Shift, Ctrl and Alt are down in the sampled modifier state.
static bool modsAre(int m, bool shift, bool ctrl, bool alt) {
    // Exact match on the three groups; Meta, Caps and Num Lock bits are ignored.
    return ((m & MOD_SHIFT) != 0) == shift && ((m & MOD_CTRL) != 0) == ctrl && ((m & MOD_ALT) != 0) == alt;
}

static bool modsExactly(bool shift, bool ctrl, bool alt) { return modsAre(currentRecord.modifiers, shift, ctrl, alt); }

// Example: keyHeldShift('!') maps '!' back to '1' with the current Shift and asks keyHeld('1').
static bool charKeyHeld(unsigned char ch) { return keyHeld(keyForChar(ch, currentRecord.modifiers)); }

bool keyHeldPlain(unsigned char ch) { return modsExactly(false, false, false) && charKeyHeld(ch); }
bool keyHeldShift(unsigned char ch) { return modsExactly(true, false, false) && charKeyHeld(ch); }
bool keyHeldCtrl(unsigned char ch) { return modsExactly(false, true, false) && charKeyHeld(ch); }
bool keyHeldAlt(unsigned char ch) { return modsExactly(false, false, true) && charKeyHeld(ch); }

// Judged by the modifiers that came with the key's own press, so Alt and the
// key going down within one frame (or both also up again) still count.
bool keyPressedAlt(unsigned char ch) {
    // The key is found with the current modifiers, while the Alt test uses those stored at its
    // press.
    int sym = keyForChar(ch, currentRecord.modifiers);
    return validCode(sym) && downThisFrame[sym] && modsAre(modsOfPress[sym], false, false, true);
}

bool shiftHeld() { return (currentRecord.modifiers & MOD_SHIFT) != 0; }
bool altHeld() { return (currentRecord.modifiers & MOD_ALT) != 0; }
bool ctrlHeld() { return (currentRecord.modifiers & MOD_CTRL) != 0; }

// Counts only syms 0 to 126, the ASCII-coded keys; keys held by the pad count too.
int keysHeldCount() {
    int count = 0;
    for (int k = 0; k <= 126; k++)
        if (keyHeld(k))
            count++;
    return count;
}

const InputRecord& inputState() { return currentRecord; }

int mouseX() { return static_cast<int>(currentRecord.mouse.x); }
int mouseY() { return static_cast<int>(currentRecord.mouse.y); }
int mouseWheel() { return static_cast<int>(currentRecord.mouse.z); }
// Its z is the wheel count of the current frame.
Point mousePosition() { return currentRecord.mouse; }
Point mouseDelta() { return currentRecord.mouseMove; }
bool mouseLeftHeld() { return currentRecord.leftDown; }
bool mouseMiddleHeld() { return currentRecord.middleDown; }
bool mouseRightHeld() { return currentRecord.rightDown; }

// Button i (0 left, 1 middle, 2 right) of a record.
static bool buttonIn(const InputRecord& r, int i) {
    switch (i) {
    case 0: return r.leftDown;
    case 1: return r.middleDown;
    case 2: return r.rightDown;
    default: return false;
    }
}

// Buttons 0, 1 and 2 are left, middle and right; other numbers are never pressed.
bool mouseButtonPressed(int i) { return buttonIn(currentRecord, i) && !buttonIn(previousRecord, i); }
bool mouseButtonReleased(int i) { return !buttonIn(currentRecord, i) && buttonIn(previousRecord, i); }

void hideMouseCursor() { SDL_ShowCursor(0); }
void showMouseCursor() { SDL_ShowCursor(1); }

void setMouseZoom(int screenPixelsPerPicturePixel) { mouseZoom = screenPixelsPerPicturePixel; }

void warpMouse(int x, int y) {
    // SDL warps in screen pixels, hence the multiplication by the zoom.
    SDL_WarpMouse(static_cast<Uint16>(x * mouseZoom), static_cast<Uint16>(y * mouseZoom));
    if (fedInput)
        feedMousePosition(x, y);
    // Both records take the point so that the next frame's movement starts from it, not from the
    // old position.
    currentRecord.mouse.x = previousRecord.mouse.x = static_cast<float>(x);
    currentRecord.mouse.y = previousRecord.mouse.y = static_cast<float>(y);
    currentRecord.mouseMove = Point(0, 0, 0);
}

void textModeOn() {
    textMode = true;
    SDL_EnableUNICODE(1);
}

void textModeOff() {
    // Key queries switch to raw syms, and SDL stops filling the unicode field.
    textMode = false;
    SDL_EnableUNICODE(0);
}

bool textModeEnabled() { return textMode; }

// Either way, pad state and all fed values start from zero.
void useFedInput(bool on) {
    resetGamepad();
    fedInput = on;
    std::memset(fedKeys, 0, sizeof fedKeys);
    fedMods = 0;
    fedMouseX = fedMouseY = 0;
}

void feedKeyHeld(int sym, bool held) {
    if (sym >= 0 && sym <= SDLK_LAST)
        fedKeys[sym] = held ? 1 : 0;
}

void feedModifiers(int mods) { fedMods = mods; }

void feedMousePosition(int x, int y) {
    fedMouseX = x;
    fedMouseY = y;
}

SDL_Event makeKeyEvent(bool down, int sym, int mods) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    event.key.keysym.mod = static_cast<SDLMod>(mods);
    // Only presses get a translated character; releases carry 0.
    event.key.keysym.unicode = down ? static_cast<Uint16>(translateKey(sym, mods)) : 0;
    return event;
}

SDL_Event makeMouseMotionEvent(int x, int y) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    return event;
}

SDL_Event makeMouseButtonEvent(bool down, int button) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Placed at the recorded mouse position, which is the fed one under fed input.
    event.button.x = static_cast<Uint16>(mouseX());
    event.button.y = static_cast<Uint16>(mouseY());
    return event;
}
