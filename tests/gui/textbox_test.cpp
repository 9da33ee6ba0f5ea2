// The text box: editing keys, waiting for release, the blinking cursor.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <vector>

#include "bx_clock.h"
#include "bx_input.h"
#include "gui_fixture.h"
#include "gui_textbox.h"
#include "orva_test.h"

namespace {

// A key as the tests type it: an SDL key symbol and the modifier mask sent with it.
struct Key {
    int sym;
    int mods;
};

// One row of EditingKeys: the box's starting text, cursor and multiLine flag, the keys typed in
// order, and the text and cursor expected after the last key.
struct EditCase {
    const char* name;
    const char* text;
    int cursor;
    bool multiLine;
    std::vector<Key> keys;
    const char* expectedText;
    int expectedCursor;
};

class TextboxTest : public ::testing::Test {
protected:
    // Opens the window the GUI needs and starts the manual clock at 5000, which the blink tests
    // read with ticks() and move with advanceManualTicks.
    void SetUp() override {
        openGuiWindow();
        setManualTicks(5000);
    }
    void TearDown() override { resetTestInput(); }

    // Passes the key to typeKey with a callback that runs box.update(), so each key reaches the
    // box through its update path.
    void type(int sym, int mods = 0) {
        typeKey(sym, mods, [this] { box.update(); });
    }

    GUI_Textbox box;
};

TEST_F(TextboxTest, EditingKeys) {
    // "tab inside a word" inserts four spaces at 2, so "word" becomes "wo    rd" and the cursor
    // moves to 2 + 4 = 6. "up from inside a line" goes from the end of "cd" (5) to position 2 in
    // "ab". From 6, the start of "ef", two Up presses end at 2 and a third at 0. In "cursor past a
    // replaced text" the cursor 10 lies beyond "ab", yet Backspace removes 'b' and leaves the
    // cursor at 1, so 'x' lands at the end.
    const EditCase cases[] = {
        {"letter at the cursor", "ac", 1, false, {{'b', 0}}, "abc", 2},
        {"shifted symbols", "", 0, false, {{'1', KMOD_LSHIFT}, {'a', KMOD_CAPS}}, "!A", 2},
        {"backspace at 0 does nothing", "abc", 0, false, {{SDLK_BACKSPACE, 0}}, "abc", 0},
        {"backspace deletes before the cursor", "abc", 2, false, {{SDLK_BACKSPACE, 0}}, "ac", 1},
        {"tab inside a word", "word", 2, false, {{SDLK_TAB, 0}}, "wo    rd", 6},
        {"return without multiLine", "ab", 1, false, {{SDLK_RETURN, 0}}, "ab", 1},
        {"return with multiLine", "ab", 1, true, {{SDLK_RETURN, 0}}, "a\nb", 2},
        {"keypad enter breaks the line", "ab", 1, true, {{SDLK_KP_ENTER, 0}}, "a\nb", 2},
        {"up on the first line", "abc", 3, true, {{SDLK_UP, 0}}, "abc", 0},
        {"up from inside a line", "ab\ncd", 5, true, {{SDLK_UP, 0}}, "ab\ncd", 2},
        {"up right after a break, twice", "ab\ncd\nef", 6, true, {{SDLK_UP, 0}, {SDLK_UP, 0}}, "ab\ncd\nef", 2},
        {"up three times reaches 0", "ab\ncd\nef", 6, true, {{SDLK_UP, 0}, {SDLK_UP, 0}, {SDLK_UP, 0}}, "ab\ncd\nef", 0},
        {"right stops at the end", "ab", 1, false, {{SDLK_RIGHT, 0}, {SDLK_RIGHT, 0}}, "ab", 2},
        {"left stops at 0", "ab", 1, false, {{SDLK_LEFT, 0}, {SDLK_LEFT, 0}}, "ab", 0},
        {"home to the start of the line", "ab\ncd", 4, true, {{SDLK_HOME, 0}, {'x', 0}}, "ab\nxcd", 4},
        {"home on the first line", "abc", 2, false, {{SDLK_HOME, 0}}, "abc", 0},
        {"home right after a break stays", "ab\ncd", 3, true, {{SDLK_HOME, 0}}, "ab\ncd", 3},
        {"end to the line's break", "ab\ncd", 0, true, {{SDLK_END, 0}, {'x', 0}}, "abx\ncd", 3},
        {"end on the last line", "ab\ncd", 3, true, {{SDLK_END, 0}}, "ab\ncd", 5},
        {"end at a break stays", "ab\ncd", 2, true, {{SDLK_END, 0}}, "ab\ncd", 2},
        {"control codes, Delete and Down are ignored", "ab", 1, true,
         {{'a', KMOD_LCTRL}, {'q', KMOD_LCTRL}, {SDLK_DELETE, 0}, {SDLK_DOWN, 0}, {SDLK_ESCAPE, 0}}, "ab", 1},
        {"cursor past a replaced text", "ab", 10, false, {{SDLK_BACKSPACE, 0}, {'x', 0}}, "ax", 2},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh box per case keeps the cursor, blink and waiting state of one case out of the
        // next. Text, cursor and multiLine are then set directly rather than typed.
        box = GUI_Textbox();
        box.text = c.text;
        box.cursor = c.cursor;
        box.multiLine = c.multiLine;
        for (const Key& key : c.keys)
            type(key.sym, key.mods);
        EXPECT_EQ(box.text, c.expectedText);
        EXPECT_EQ(box.cursor, c.expectedCursor);
    }
}

// The first press types 'z'. The second update, with the key held but no new event, must type
// nothing. Only the repeated key-down event passed to handleEvent types the second 'z'.
TEST_F(TextboxTest, AutoRepeatTypesAgainWhileHeld) {
    pressKey('z');
    box.update();
    endFrame();
    box.update(); // held, no new event: nothing
    endFrame();
    SDL_Event repeat = makeKeyEvent(true, 'z', 0);
    handleEvent(repeat);
    box.update();
    endFrame();
    releaseKey('z');
    EXPECT_EQ(box.text, "zz");
}

// While any key is held, updates type nothing and waitForRelease stays set. The first update with
// no key down clears the flag without typing anything. The update after it shows that the 'x'
// pressed during the wait was dropped rather than queued, while a later 'y' types normally.
TEST_F(TextboxTest, WaitForReleaseSwallowsTypingUntilEveryKeyIsUp) {
    box.waitForRelease = true;
    pressKey('6'); // the key that opened the box, never consumed
    box.update();
    endFrame();
    pressKey('x'); // typed while '6' is still held
    box.update();
    endFrame();
    EXPECT_TRUE(box.waitForRelease);
    feedKeyHeld('6', false);
    releaseKey('x');
    box.update(); // no key held: waiting ends in this frame, which types nothing
    endFrame();
    EXPECT_FALSE(box.waitForRelease);
    box.update(); // the events of the waiting time are gone
    endFrame();
    EXPECT_EQ(box.text, "");
    type('y');
    EXPECT_EQ(box.text, "y");
}

// The blink phase lasts 500 ms from blinkTime, so the cursor is hidden 501 ms after it. Typing 'k'
// shows the cursor and sets blinkTime to now, so 500 ms later it is still shown and 501 ms later
// hidden.
TEST_F(TextboxTest, TypingShowsTheCursorAndRestartsItsBlink) {
    box.blinkTime = static_cast<int>(ticks());
    advanceManualTicks(501);
    box.draw();
    EXPECT_FALSE(box.cursorShown);
    advanceManualTicks(100);
    type('k');
    EXPECT_TRUE(box.cursorShown);
    EXPECT_EQ(box.blinkTime, static_cast<int>(ticks()));
    advanceManualTicks(500);
    box.draw();
    EXPECT_TRUE(box.cursorShown) << "500 ms is still the same phase";
    advanceManualTicks(1);
    box.draw();
    EXPECT_FALSE(box.cursorShown);
}

// Unlike a typed character, F5 and F8 leave the hidden cursor hidden and blinkTime at 77. The
// scratch folder is in place while they are typed.
TEST_F(TextboxTest, FunctionKeysDoNotTouchTheBlink) {
    ScratchFolder folder;
    box.cursorShown = false;
    box.blinkTime = 77;
    type(SDLK_F5);
    type(SDLK_F8);
    EXPECT_FALSE(box.cursorShown);
    EXPECT_EQ(box.blinkTime, 77);
}

} // namespace
