// The input layer fed exactly as SDL delivers events, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bx_gamepad.h"
#include "pad_events.h"
#include "orva_test.h"

namespace {

// Text mode is on by default here, so tests of key mode call textModeOff first. TearDown resets
// the input state so nothing held or pending reaches the next test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        textModeOn();
    }
    void TearDown() override { resetTestInput(); }
};

// A single table row. The two translation tests read it differently: as symbol, modifiers and
// result, or as character, modifiers and key symbol.
struct Translation {
    int sym;
    int mods;
    int expected;
};

TEST(InputTranslation, UsLayoutShiftCapsCtrlAndKeypad) {
    // Shift and Caps both give the shifted US symbol, even for '/' to '?'. Ctrl with a letter
    // gives 1..26 ('a' 1, 'z' 26) unless Shift is also down. The keypad gives digits with NumLock
    // and navigation keys without it, and KP5 then gives 0. Shift, NumLock and Compose alone give
    // 0, while F1 and Ctrl+Up give their key codes.
    const Translation cases[] = {
        {'a', 0, 'a'},
        {'a', KMOD_LSHIFT, 'A'},
        {'z', KMOD_RSHIFT, 'Z'},
        {'q', KMOD_CAPS, 'Q'},
        {'1', KMOD_LSHIFT, '!'},
        {'2', KMOD_RSHIFT, '@'},
        {'0', KMOD_LSHIFT, ')'},
        {'`', KMOD_LSHIFT, '~'},
        {'/', KMOD_CAPS, '?'},
        {'\\', KMOD_LSHIFT, '|'},
        {'\'', KMOD_LSHIFT, '"'},
        {'=', KMOD_LSHIFT, '+'},
        {'1', 0, '1'},
        {'a', KMOD_LCTRL, 1},
        {'z', KMOD_RCTRL, 26},
        {'s', KMOD_LCTRL | KMOD_LSHIFT, 'S'}, // Shift makes it a capital first: no control code
        {SDLK_KP_DIVIDE, 0, '/'},
        {SDLK_KP_MULTIPLY, KMOD_LCTRL, '*'},
        {SDLK_KP_MINUS, 0, '-'},
        {SDLK_KP_PLUS, 0, '+'},
        {SDLK_KP_ENTER, 0, 13},
        {SDLK_KP0, KMOD_NUM, '0'},
        {SDLK_KP9, KMOD_NUM, '9'},
        {SDLK_KP_PERIOD, KMOD_NUM, '.'},
        {SDLK_KP0, 0, SDLK_INSERT},
        {SDLK_KP1, 0, SDLK_END},
        {SDLK_KP2, 0, SDLK_DOWN},
        {SDLK_KP3, 0, SDLK_PAGEDOWN},
        {SDLK_KP4, 0, SDLK_LEFT},
        {SDLK_KP5, 0, 0},
        {SDLK_KP6, 0, SDLK_RIGHT},
        {SDLK_KP7, 0, SDLK_HOME},
        {SDLK_KP8, 0, SDLK_UP},
        {SDLK_KP9, 0, SDLK_PAGEUP},
        {SDLK_KP_PERIOD, 0, SDLK_DELETE},
        {SDLK_LSHIFT, KMOD_LSHIFT, 0},
        {SDLK_NUMLOCK, 0, 0},
        {SDLK_COMPOSE, 0, 0},
        {SDLK_ESCAPE, KMOD_LSHIFT, 27},
        {SDLK_F1, 0, 282},
        {SDLK_UP, KMOD_LCTRL, SDLK_UP},
    };
    for (const Translation& c : cases)
        EXPECT_EQ(translateKey(c.sym, c.mods), c.expected) << "sym " << c.sym << " mods " << c.mods;
}

// Going the other way, a shifted character with Shift held maps back to its unshifted key, but 'A'
// without Shift stays 'A'. '/', '*', '-', '+' and 13 map to keypad keys. Without NumLock, 0 and
// 127 come from KP5 and the keypad period; with NumLock, 127 is Delete and '5' and '.' come from
// the keypad.
TEST(InputTranslation, KeyForCharacterUndoesShiftAndPrefersTheKeypad) {
    const Translation cases[] = {
        // {character, modifiers, key symbol}
        {'a', 0, 'a'},
        {'A', KMOD_LSHIFT, 'a'},
        {'!', KMOD_RSHIFT, '1'},
        {'|', KMOD_CAPS, '\\'},
        {'A', 0, 'A'},
        {'/', 0, SDLK_KP_DIVIDE},
        {'*', KMOD_LSHIFT, SDLK_KP_MULTIPLY},
        {'-', 0, SDLK_KP_MINUS},
        {'+', KMOD_LSHIFT, SDLK_KP_PLUS},
        {13, 0, SDLK_KP_ENTER},
        {0, 0, SDLK_KP5},
        {127, 0, SDLK_KP_PERIOD},
        {127, KMOD_NUM, SDLK_DELETE},
        {'5', KMOD_NUM, SDLK_KP5},
        {'.', KMOD_NUM, SDLK_KP_PERIOD},
        {'5', 0, '5'},
    };
    for (const Translation& c : cases)
        EXPECT_EQ(keyForChar(static_cast<unsigned char>(c.sym), c.mods), c.expected)
            << "char " << c.sym << " mods " << c.mods;
}

TEST_F(InputTest, ShiftedDigitIsTrackedAsItsSymbolInTextMode) {
    // In text mode the shifted '1' is recorded under '!', so the query for '1' fails. After
    // textModeOff the same press is read by its raw symbol.
    pressKey(SDLK_LSHIFT, KMOD_LSHIFT);
    pressKey('1', KMOD_LSHIFT);
    EXPECT_TRUE(inputState().charDown['!']);
    EXPECT_FALSE(keyPressed('1'));
    EXPECT_TRUE(keyPressed('!'));
    textModeOff();
    EXPECT_TRUE(keyPressed('1')) << "key mode tracks the raw symbol";
}

TEST_F(InputTest, ReleaseClearsEverythingInTextModeButOnlyItsKeyOtherwise) {
    // In text mode releasing 'a' also clears 'b' in both tables, and 'b' then reports released.
    // The second half shows that key mode releases only 'a'.
    pressKey('a');
    pressKey('b');
    endFrame();
    releaseKey('a');
    EXPECT_FALSE(inputState().charDown['b']);
    EXPECT_FALSE(inputState().keyDown['b']);
    EXPECT_TRUE(keyReleased('b')) << "a key forgotten by the release counts as released";

    resetTestInput();
    textModeOff();
    pressKey('a');
    pressKey('b');
    endFrame();
    releaseKey('a');
    EXPECT_TRUE(keyReleased('a'));
    EXPECT_TRUE(inputState().keyDown['b']);
    EXPECT_FALSE(keyReleased('b'));
}

// Plain means no Ctrl, Alt or Shift; NumLock does not count. With Ctrl and Shift together, none of
// the held queries match. A Shift query for the lowercase 'a' is always false.
TEST_F(InputTest, HeldQueriesFollowTheSampledModifiers) {
    struct Case {
        int mods;
        bool plain, shift, ctrl, alt;
    };
    const Case cases[] = {
        {0, true, false, false, false},
        {KMOD_LCTRL, false, false, true, false},
        {KMOD_RCTRL | KMOD_LSHIFT, false, false, false, false},
        {KMOD_RALT, false, false, false, true},
        {KMOD_NUM, true, false, false, false},
    };
    for (const Case& c : cases) {
        // Each pass holds 'a' and sets the modifiers, and endFrame samples them. The held queries
        // read that sample, not the events.
        feedKeyHeld('a', true);
        feedModifiers(c.mods);
        endFrame();
        EXPECT_EQ(keyHeldPlain('a'), c.plain) << "mods " << c.mods;
        EXPECT_EQ(keyHeldCtrl('a'), c.ctrl) << "mods " << c.mods;
        EXPECT_EQ(keyHeldAlt('a'), c.alt) << "mods " << c.mods;
        EXPECT_EQ(keyHeldShift('a'), false) << "mods " << c.mods;
    }
    // With Shift the capital letter finds the letter key.
    feedModifiers(KMOD_LSHIFT);
    endFrame();
    EXPECT_TRUE(keyHeldShift('A'));
    EXPECT_TRUE(shiftHeld());
    EXPECT_FALSE(altHeld());
}

// A chord made within one frame: the modifier state sampled at the end of
// the previous frame has no Alt yet, so only the events' own modifiers tell
// that Alt came with the key. SDL gives the Alt press the mask from before
// it, and the keys after it the mask with Alt.
TEST_F(InputTest, AnAltChordWithinOneFrameIsSeenWithItsModifiers) {
    // One chord. altSym and altBit are the Alt key and its mask bit, and otherMods are modifiers
    // held since before the frame.
    struct Case {
        const char* what;
        int altSym, altBit;
        bool releasedInTheFrame;  // xdotool's "key alt+s": all four events at once
        int otherMods;            // held before the frame, in the sampled state too
        bool pressedAlt;
    };
    const Case cases[] = {
        {"left Alt and S go down", SDLK_LALT, KMOD_LALT, false, 0, true},
        {"right Alt and S go down", SDLK_RALT, KMOD_RALT, false, 0, true},
        {"down and up again", SDLK_LALT, KMOD_LALT, true, 0, true},
        {"with Ctrl also held", SDLK_LALT, KMOD_LALT, false, KMOD_LCTRL, false},
    };
    textModeOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetTestInput();
        textModeOff();
        // This endFrame leaves only otherMods in the sampled state, so Alt can be known only from
        // the events that follow.
        feedModifiers(c.otherMods);
        endFrame();
        handleEvent(makeKeyEvent(true, c.altSym, c.otherMods));
        handleEvent(makeKeyEvent(true, 's', c.otherMods | c.altBit));
        // Alt counts as held straight after the events, before any endFrame samples it.
        EXPECT_EQ(altHeld(), true);
        // Both up events still carry the Alt bit. Afterwards Alt is no longer held, yet the press
        // earlier in the frame must still count as an Alt chord.
        if (c.releasedInTheFrame) {
            handleEvent(makeKeyEvent(false, 's', c.otherMods | c.altBit));
            handleEvent(makeKeyEvent(false, c.altSym, c.otherMods | c.altBit));
            EXPECT_FALSE(altHeld());
        }
        // Only the Ctrl case expects false: with Ctrl also held, S is not reported as an Alt
        // press.
        EXPECT_EQ(keyPressedAlt('s'), c.pressedAlt);
        EXPECT_FALSE(keyPressedAlt('f')) << "only the key that went down";
        endFrame();
        EXPECT_FALSE(keyPressedAlt('s')) << "once per press";
    }
    // The key's auto-repeat while Alt stays down is no new press.
    resetTestInput();
    textModeOff();
    // S is pressed, consumed at endFrame, and then a second key-down for 'f' arrives while Alt is
    // still down.
    handleEvent(makeKeyEvent(true, SDLK_LALT, 0));
    handleEvent(makeKeyEvent(true, 'f', KMOD_LALT));
    EXPECT_TRUE(keyPressedAlt('f'));
    endFrame();
    handleEvent(makeKeyEvent(true, 'f', KMOD_LALT));
    EXPECT_FALSE(keyPressedAlt('f'));
    textModeOn();
}

TEST_F(InputTest, NumLockDecidesWhichKeyDeleteMeans) {
    // Without NumLock the held keypad period counts as 127. Once NumLock is sampled it no longer
    // does, but the Delete key itself counts at once, with no endFrame.
    feedKeyHeld(SDLK_KP_PERIOD, true);
    endFrame();
    EXPECT_TRUE(keyHeldPlain(127));
    feedModifiers(KMOD_NUM);
    endFrame();
    EXPECT_FALSE(keyHeldPlain(127));
    feedKeyHeld(SDLK_DELETE, true);
    EXPECT_TRUE(keyHeldPlain(127));
}

TEST_F(InputTest, HeldKeyCountCoversSymbolsBelow127) {
    // Only 'a' (97) and ' ' (32) are below 127. Delete is exactly 127 and Up lies beyond it, so
    // the count is 2.
    feedKeyHeld('a', true);
    feedKeyHeld(' ', true);
    feedKeyHeld(SDLK_DELETE, true); // 127: outside the counted range
    feedKeyHeld(SDLK_UP, true);
    EXPECT_EQ(keysHeldCount(), 2);
}

// SDL's key table has SDLK_LAST entries: codes at or past its end, and
// negative ones, are never held (a read there would be past SDL's array).
TEST_F(InputTest, CodesOutsideTheKeyTableAreNeverHeld) {
    // The codes cover a negative value, the table's end, one past it, and a value far past it.
    for (int code : {-1, int(SDLK_LAST), int(SDLK_LAST) + 1, 100000}) {
        feedKeyHeld(code, true);
        EXPECT_FALSE(keyHeld(code)) << code;
    }
    feedKeyHeld(SDLK_LAST - 1, true);
    EXPECT_TRUE(keyHeld(SDLK_LAST - 1)) << "the table's last entry is a key";
}

TEST_F(InputTest, TypedReportsPressAndEachRepeatOnce) {
    // The first call takes the pending key event. The second falls back to the pressed test, which
    // is still true this frame. After the repeat the key is already down, so it is typed once but
    // not pressed.
    pressKey('x');
    EXPECT_TRUE(keyTyped('x'));
    EXPECT_TRUE(keyTyped('x')) << "the second call falls back to the pressed test";
    endFrame();
    EXPECT_FALSE(keyTyped('x')) << "held without a new event";
    endFrame();
    pressKey('x'); // auto-repeat: SDL sends another key-down
    EXPECT_FALSE(keyPressed('x'));
    EXPECT_TRUE(keyTyped('x'));
    EXPECT_FALSE(keyTyped('x'));
    EXPECT_FALSE(keyTyped('y'));
}

TEST_F(InputTest, TypedAnyKeyAndPendingEventsAcrossFrames) {
    // Passing -1 asks for any key. In text mode the character recorded is the shifted 'Q'.
    pressKey('q', KMOD_LSHIFT);
    EXPECT_TRUE(keyTyped(-1));
    EXPECT_EQ(inputState().lastChar, 'Q');
    endFrame();
    EXPECT_FALSE(keyTyped(-1));

    // The event survives two endFrame calls because no keyTyped took it. The first query consumes
    // it.
    pressKey('w');
    endFrame();
    endFrame();
    EXPECT_TRUE(keyTyped('w')) << "an unconsumed key event stays pending";
    EXPECT_FALSE(keyTyped('w'));

    textModeOff();
    // In key mode a key with no character, such as Left, is still reported as typed.
    pressKey(SDLK_LEFT);
    EXPECT_TRUE(keyTyped(SDLK_LEFT));
}

TEST_F(InputTest, WheelCountsReleasesForOneFrame) {
    // Presses of a wheel button are ignored and each release counts one notch. Two notches up give
    // a wheel of 2 but a z delta of 1, a notch down gives -1 for both, and both are cleared by
    // endFrame.
    pressMouseButton(SDL_BUTTON_WHEELUP);
    EXPECT_EQ(mouseWheel(), 0) << "the press of a wheel button does not count";
    releaseMouseButton(SDL_BUTTON_WHEELUP);
    pressMouseButton(SDL_BUTTON_WHEELUP);
    releaseMouseButton(SDL_BUTTON_WHEELUP);
    EXPECT_EQ(mouseWheel(), 2);
    EXPECT_EQ(mouseDelta().z, 1);
    endFrame();
    EXPECT_EQ(mouseWheel(), 0);
    EXPECT_EQ(mouseDelta().z, 0);
    releaseMouseButton(SDL_BUTTON_WHEELDOWN);
    EXPECT_EQ(mouseWheel(), -1);
    EXPECT_EQ(mouseDelta().z, -1);
}

TEST_F(InputTest, MouseMovementButtonsAndWarp) {
    // The delta is the change between the positions of two frames: (100, 50) to (130, 40) gives
    // +30 and -10.
    moveMouse(100, 50);
    endFrame();
    moveMouse(130, 40);
    endFrame();
    EXPECT_EQ(mouseX(), 130);
    EXPECT_EQ(mouseDelta().x, 30);
    EXPECT_EQ(mouseDelta().y, -10);

    // The right button is queried as index 2. A press is reported only in the frame it happens,
    // and the release comes in a later frame.
    pressMouseButton(SDL_BUTTON_RIGHT);
    EXPECT_TRUE(mouseButtonPressed(2));
    EXPECT_TRUE(mouseRightHeld());
    EXPECT_FALSE(mouseButtonPressed(0));
    endFrame();
    EXPECT_FALSE(mouseButtonPressed(2));
    releaseMouseButton(SDL_BUTTON_RIGHT);
    EXPECT_TRUE(mouseButtonReleased(2));

    // The warp produces no delta, either at once or after the next endFrame. Movement measured
    // from the new position (300 to 305) gives 5.
    warpMouse(300, 200);
    EXPECT_EQ(mouseDelta().x, 0);
    endFrame();
    EXPECT_EQ(mousePosition().x, 300);
    EXPECT_EQ(mouseDelta().x, 0);
    EXPECT_EQ(mouseDelta().y, 0);
    moveMouse(305, 200);
    endFrame();
    EXPECT_EQ(mouseDelta().x, 5);
}

// A pad's stick, hat and buttons give the keys of the keyboard layout:
// pressed, held and released as the keyboard's would be.
TEST_F(InputTest, APadGivesTheKeyboardsKeys) {
    // One pad input: the event that presses it, the event that lets it go, and the keys it should
    // hold.
    struct PadCase {
        const char* name;
        SDL_Event press;
        SDL_Event release;
        std::vector<int> keys;  // held while pressed
    };
    // Axis 0 is horizontal and axis 1 vertical. The release values 0, 100 and -kPadDeadZone must
    // all read as centred. A diagonal hat holds two keys, and buttons 0, 1 and 3 each hold a key
    // plus a digit.
    const PadCase cases[] = {
        {"stick left", makePadAxisEvent(0, -20000), makePadAxisEvent(0, 0), {SDLK_LEFT}},
        {"stick right", makePadAxisEvent(0, 32767), makePadAxisEvent(0, 100), {SDLK_RIGHT}},
        {"stick up", makePadAxisEvent(1, -32768), makePadAxisEvent(1, -kPadDeadZone), {SDLK_UP}},
        {"hat down", makePadHatEvent(0, SDL_HAT_DOWN), makePadHatEvent(0, SDL_HAT_CENTERED), {SDLK_DOWN}},
        {"hat up-left", makePadHatEvent(0, SDL_HAT_LEFTUP), makePadHatEvent(0, SDL_HAT_CENTERED),
         {SDLK_LEFT, SDLK_UP}},
        {"A", makePadButtonEvent(true, 0), makePadButtonEvent(false, 0), {SDLK_UP, '1'}},
        {"B", makePadButtonEvent(true, 1), makePadButtonEvent(false, 1), {SDLK_DOWN, '2'}},
        {"Y", makePadButtonEvent(true, 3), makePadButtonEvent(false, 3), {SDLK_s, '3'}},
        {"Back", makePadButtonEvent(true, 6), makePadButtonEvent(false, 6), {SDLK_g}},
        {"Start", makePadButtonEvent(true, 7), makePadButtonEvent(false, 7), {SDLK_PAUSE}},
    };
    // Every key that any case uses, so each case also checks that the keys of the others stay off.
    const int watched[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_s, SDLK_g, SDLK_PAUSE, '1', '2', '3'};
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto wanted = [&](int key) { return std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end(); };
        handleEvent(c.press);
        for (int key : watched) {
            EXPECT_EQ(keyHeld(key), wanted(key)) << key;
            EXPECT_EQ(keyPressed(key), wanted(key)) << key;
        }
        // The frame ends between press and release, so the release is seen in a later frame than
        // the press.
        endInputFrame();
        handleEvent(c.release);
        for (int key : watched) {
            EXPECT_FALSE(keyHeld(key)) << key;
            EXPECT_EQ(keyReleased(key), wanted(key)) << key;
        }
        endInputFrame();
    }
}

// Inside the dead zone the stick is centred; a key two inputs hold stays
// down until both let go.
TEST_F(InputTest, APadsDeadZoneAndSharedKeys) {
    // Both borders of the dead zone, 3000 and -1 all read as centred, giving neither Left nor
    // Right.
    for (int value : {kPadDeadZone, -kPadDeadZone, 3000, -1}) {
        handleEvent(makePadAxisEvent(0, value));
        EXPECT_FALSE(keyHeld(SDLK_LEFT) || keyHeld(SDLK_RIGHT)) << value;
    }
    // The stick and button A both hold Up. Centring the stick leaves Up held with no release, and
    // only letting go of A releases it.
    handleEvent(makePadAxisEvent(1, -30000));
    handleEvent(makePadButtonEvent(true, 0));
    endInputFrame();
    handleEvent(makePadAxisEvent(1, 0));
    EXPECT_TRUE(keyHeld(SDLK_UP)) << "A still thrusts";
    EXPECT_FALSE(keyReleased(SDLK_UP));
    endInputFrame();
    handleEvent(makePadButtonEvent(false, 0));
    EXPECT_FALSE(keyHeld(SDLK_UP));
    EXPECT_TRUE(keyReleased(SDLK_UP));
    endInputFrame();
    // Button 12 has no mapping, and every entry of the key table is checked to stay off.
    handleEvent(makePadButtonEvent(true, 12));
    for (int key = 0; key < SDLK_LAST; key++)
        EXPECT_FALSE(keyHeld(key)) << key << ": an unmapped button gives no key";
}

}  // namespace
