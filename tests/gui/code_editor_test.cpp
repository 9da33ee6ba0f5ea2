// The code editor overlay: accept, cancel, the key that opened it, its
// widgets, and how it draws while it fades in.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <memory>

#include "code_snippets.h"
#include "gui_code_editor.h"
#include "gui_fixture.h"
#include "gui_textbox.h"
#include "orva_test.h"

namespace {

const char* const modelCode = "-- Model Code\nfunction init()\nend\n";

class CodeEditorTest : public OverlayTest {
protected:
    // Opens the editor on `code` the way an editor does: on a key that is still held.
    void SetUp() override {
        OverlayTest::SetUp();
        pressKey('6');
        codeEditor = new GUI_CodeEditor(&code);
        codeEditor->fadeInTime = 250;
        manager.pushOverlay(codeEditor);
        editor.entered = 0;
        frame();
    }
    bool open() const { return !manager.overlays.empty(); }

    std::string code = modelCode;
    GUI_CodeEditor* codeEditor = nullptr; // owned by the manager while open
};

TEST_F(CodeEditorTest, CtrlAWritesTheTypedTextBackAndCloses) {
    type('x'); // '6' still held: not typed
    release('6');
    type('o');
    type('k');
    type(SDLK_RETURN);
    type('a', KMOD_LCTRL);
    EXPECT_FALSE(open());
    EXPECT_EQ(code, std::string(modelCode) + "ok\n") << "the cursor starts at the end of the text";
    EXPECT_EQ(editor.entered, 1) << "the editor below runs its onEnter, where it applies a typed tag";
}

// A level's tag is renamed by deleting its end and typing a new one, and a
// line is finished by going to its end.
TEST_F(CodeEditorTest, BackspaceAfterOpeningDeletesTheLastCharacterAndHomeEndWalkTheLine) {
    release('6');
    type(SDLK_BACKSPACE);
    type(SDLK_BACKSPACE);
    type(SDLK_UP);   // to the end of "function init()"
    type(SDLK_HOME); // its start
    type('-');
    type('-');
    type(SDLK_END);
    type('!');
    type('a', KMOD_LCTRL);
    EXPECT_EQ(code, "-- Model Code\n--function init()!\nen");
}

TEST_F(CodeEditorTest, CtrlAStraightAwayKeepsTheString) {
    type('a', KMOD_LCTRL);
    EXPECT_FALSE(open());
    EXPECT_EQ(code, modelCode);
}

TEST_F(CodeEditorTest, CtrlQDiscardsTheTyping) {
    release('6');
    type('z');
    type(SDLK_BACKSPACE);
    type(SDLK_BACKSPACE);
    ASSERT_TRUE(open());
    type('q', KMOD_LCTRL);
    EXPECT_FALSE(open());
    EXPECT_EQ(code, modelCode);
    EXPECT_EQ(editor.entered, 1);
}

// F3 lists the ready-made codes: a number inserts one at the cursor, and
// keys typed while the list is open go nowhere else.
TEST_F(CodeEditorTest, F3ListsReadyMadeCodeAndANumberInsertsItAtTheCursor) {
    release('6');
    type(SDLK_F3);
    EXPECT_TRUE(codeEditor->snippetListOpen);
    if (const char* folder = std::getenv("ORVA_SCREENSHOT_DIR")) {
        EXPECT_TRUE(saveFramePng(std::string(folder) + "/code_editor_snippets.png"));
    }
    type(SDLK_ESCAPE);
    EXPECT_FALSE(codeEditor->snippetListOpen);
    type(SDLK_F3);
    type('2');
    EXPECT_FALSE(codeEditor->snippetListOpen);
    type('x');
    type('a', KMOD_LCTRL);
    EXPECT_FALSE(open());
    EXPECT_EQ(code, std::string(modelCode) + codeSnippets()[1].text + "x");
}

// A widget that notes its updates and its deletion.
class CountingControl : public GUI_Control {
public:
    CountingControl(int& updates, bool& deleted) : updates(updates), deleted(deleted) {}
    ~CountingControl() override { deleted = true; }
    void update() override { updates++; }
    int& updates;
    bool& deleted;
};

TEST_F(CodeEditorTest, WidgetsAreUpdatedUntilRemovedAndThenDeleted) {
    EXPECT_EQ(codeEditor->mainId, 1);
    int updates = 0;
    bool deleted = false;
    int key = codeEditor->addControl(std::make_unique<CountingControl>(updates, deleted));
    EXPECT_EQ(key, 2);
    frame();
    frame();
    EXPECT_EQ(updates, 2);
    codeEditor->controls[key]->visible = false;
    frame();
    EXPECT_EQ(updates, 2) << "hidden widgets are not updated";
    codeEditor->removeControl(key);
    codeEditor->removeControl(key);
    frame();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(codeEditor->controls.count(key), 0u);
    EXPECT_TRUE(codeEditor->removals.empty());
    release('6');
    type('a', KMOD_LCTRL);
    EXPECT_EQ(code, modelCode) << "the text box is still the one written back";
}

TEST_F(CodeEditorTest, FadesInOverTheEditorAndDrawsTheTextAndCursor) {
    // The first frame: nothing of the overlay shows yet.
    EXPECT_TRUE(near(readPixel(10, 240), 0, 0, 0));
    release('6');
    type('-');
    type('-');
    for (int i = 0; i < 16; i++) // past the 250 ms fade-in
        frame();
    ASSERT_EQ(codeEditor->phase, PHASE_ACTIVE);
    auto textbox = dynamic_cast<GUI_Textbox*>(codeEditor->controls[codeEditor->mainId].get());
    ASSERT_NE(textbox, nullptr);
    textbox->blinkTime = static_cast<int>(ticks()); // hold the cursor shown
    textbox->cursorShown = true;
    frame();
    saveScreenshot("code_editor");
    // Green veil at 0.9 alpha outside the text box's panel, darker inside it.
    EXPECT_TRUE(near(readPixel(15, 240), 0, 45, 0));
    EXPECT_TRUE(near(readPixel(320, 400), 0, 22, 0));
    // The grey outline of a square in the corner.
    FrameRegion corner = grabRegion(0, 0, 52, 52);
    EXPECT_GT(corner.count([](const Rgba8& p) { return near(p, 153, 153, 153); }), 90);
    EXPECT_TRUE(near(readPixel(25, 25), 0, 45, 0)) << "an outline, not a filled square";
    // Green text from (60, 60) on: four lines of the model code.
    FrameRegion text = grabRegion(60, 40, 300, 70);
    auto green = [](const Rgba8& p) { return p.g == 255 && p.r == 0 && p.b == 0; };
    EXPECT_GT(text.count(green), 100);
    EXPECT_EQ(grabRegion(60, 120, 300, 60).count(green), 0) << "the text has four lines";
}

TEST_F(CodeEditorTest, CursorStandsAfterTheCharactersBeforeIt) {
    release('6');
    for (int i = 0; i < 16; i++) // past the 250 ms fade-in
        frame();
    auto textbox = dynamic_cast<GUI_Textbox*>(codeEditor->controls[codeEditor->mainId].get());
    ASSERT_NE(textbox, nullptr);
    textbox->text = "ab\ncd";
    auto cursorPixels = [&](int cursor, bool shown) {
        textbox->cursor = cursor;
        textbox->cursorShown = shown;
        textbox->blinkTime = static_cast<int>(ticks());
        frame();
        return grabRegion(40, 40, 100, 60);
    };
    // The cursor alone: what a shown cursor adds to the frame.
    struct CursorCase {
        int cursor;
        int left, right, top, bottom; // where its pixels may lie, in window pixels
    };
    const CursorCase cases[] = {
        {0, 56, 63, 46, 64},       // at the start of the first line
        {5, 72, 79, 59, 78},       // after "cd" on the second line, 13.6 lower
    };
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.cursor);
        FrameRegion hidden = cursorPixels(c.cursor, false);
        FrameRegion shown = cursorPixels(c.cursor, true);
        int inside = 0, outside = 0;
        for (int y = shown.y; y < shown.y + shown.h; y++)
            for (int x = shown.x; x < shown.x + shown.w; x++) {
                if (near(shown.at(x, y), hidden.at(x, y).r, hidden.at(x, y).g, hidden.at(x, y).b, 0))
                    continue;
                bool within = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                (within ? inside : outside)++;
            }
        EXPECT_GT(inside, 5);
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
