// The list box overlay: hover preview, choosing, cancelling and scrolling.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <functional>

#include "gui_fixture.h"
#include "gui_list_box.h"
#include "orva_test.h"

namespace {

// A point on the glyphs of entry i's label ("1. ...") when the list is not scrolled.
const int labelX = 40;
// Entries sit 20 pixels apart from y = 46 on, so entry 3's label is at y = 106.
int labelY(int i) { return 46 + 20 * i; }

class ListBoxTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        manager.pushOverlay(list = new GUI_ListBox(&current, tags));
        // The count is reset after the push, so only the re-entry when the list closes is counted.
        editor.entered = 0;
    }
    bool open() const { return !manager.overlays.empty(); }
    void hover(int x, int y) {
        moveMouse(x, y);
        frame();
    }
    void click(int button) {
        pressMouseButton(button);
        frame();
        // Press and release fall in separate frames, so the list sees the button go down and then
        // come up.
        releaseMouseButton(button);
        frame();
    }
    void wheel(int button) {
        // Both edges fall in one input frame, and one frame runs; each call scrolls the target by
        // 50 pixels, 4 up and 5 the other way.
        pressMouseButton(button);
        releaseMouseButton(button);
        frame();
    }

    const std::vector<std::string> tags = {"aaa_cave_entrance", "aaa_crystal_hall", "aaa_lava_tubes", "aaa_the_deep",
                                           "aaa_exit_shaft"};
    int current = 1;
    GUI_ListBox* list = nullptr; // owned by the manager while open
};

TEST_F(ListBoxTest, HoverPreviewsTheEntryBehindTheList) {
    hover(labelX, labelY(3));
    EXPECT_EQ(current, 3);
    hover(labelX, labelY(0));
    EXPECT_EQ(current, 0);
    hover(600, 400); // over no entry: the last preview stays
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(open());
}

TEST_F(ListBoxTest, CancellingRestoresTheOpenedIndex) {
    struct Cancel {
        const char* name;
        std::function<void()> act;
    };
    const Cancel cancels[] = {
        {"right click", [this] { click(3); }},
        {"Ctrl+Q", [this] { type('q', KMOD_LCTRL); }},
    };
    for (const Cancel& c : cancels) {
        SCOPED_TRACE(c.name);
        // On the first pass the list from SetUp is still open; after a cancel has closed it, a
        // fresh list is pushed with the index back at 1.
        if (!open()) {
            current = 1;
            manager.pushOverlay(list = new GUI_ListBox(&current, tags));
        }
        editor.entered = 0;
        hover(labelX, labelY(2));
        ASSERT_EQ(current, 2);
        c.act();
        EXPECT_EQ(current, 1);
        EXPECT_FALSE(open());
        EXPECT_EQ(editor.entered, 1) << "the editor is entered again";
    }
}

TEST_F(ListBoxTest, LeftClickOnAnEntryChoosesIt) {
    hover(labelX, labelY(4));
    click(1);
    EXPECT_EQ(current, 4);
    EXPECT_FALSE(open());
    EXPECT_EQ(editor.entered, 1);
}

TEST_F(ListBoxTest, LeftClickBesideTheEntriesKeepsTheListOpen) {
    hover(labelX, labelY(2));
    moveMouse(5, labelY(2)); // left of the labels
    pressMouseButton(1);
    frame();
    releaseMouseButton(1);
    // The list is updated by hand before endFrame closes the input frame, so the release is seen
    // and `current` can be checked at that point.
    list->update(); // the click's own update: the opened index, no choice
    EXPECT_EQ(current, 1);
    endFrame();
    EXPECT_TRUE(open());
}

TEST_F(ListBoxTest, OneWheelNotchHalvesTheRemainingScrollEachFrame) {
    wheel(4);
    // The scroll moves half of the remaining distance each frame: 0, 25, 37.5, 43.75 towards 50.
    EXPECT_FLOAT_EQ(list->scrollTarget.y, 50);
    EXPECT_FLOAT_EQ(list->scroll.y, 25);
    frame();
    EXPECT_FLOAT_EQ(list->scroll.y, 37.5f);
    frame();
    EXPECT_FLOAT_EQ(list->scroll.y, 43.75f);
    wheel(5);
    wheel(5);
    // Two notches the other way move the target from 50 to -50, while the scroll still trails
    // behind it.
    EXPECT_FLOAT_EQ(list->scrollTarget.y, -50);
    EXPECT_LT(list->scroll.y, 0);
}

TEST_F(ListBoxTest, ScrolledEntriesAreHitWhereTheyAreDrawn) {
    wheel(4);
    for (int i = 0; i < 30; i++)
        frame();
    ASSERT_NEAR(list->scroll.y, 50, 0.01);
    // Entry 0 now lies where entry 2 and a half was.
    hover(labelX, labelY(0) + 50);
    EXPECT_EQ(current, 0);
    click(1);
    EXPECT_EQ(current, 0);
    EXPECT_FALSE(open());
}

TEST_F(ListBoxTest, HoveredEntryIsHighlightedOverTheDimmedEditor) {
    hover(labelX, labelY(1));
    saveScreenshot("list_box");
    auto highlight = [](const Rgba8& p) { return near(p, 30, 100, 30); };
    auto red = [](const Rgba8& p) { return near(p, 255, 30, 30); };
    auto white = [](const Rgba8& p) { return near(p, 255, 255, 255); };
    FrameRegion hovered = grabRegion(25, labelY(1) - 12, 200, 18);
    EXPECT_GT(hovered.count(highlight), 100);
    EXPECT_GT(hovered.count(red), 20);
    EXPECT_EQ(hovered.count(white), 0);
    FrameRegion plain = grabRegion(25, labelY(3) - 12, 200, 18);
    EXPECT_EQ(plain.count(highlight), 0);
    EXPECT_EQ(plain.count(red), 0);
    EXPECT_GT(plain.count(white), 20);
    // The editor's lines stay visible under the dark veil, a little dimmer.
    FrameRegion behind = grabRegion(180, 250, 260, 100);
    EXPECT_GT(behind.count([](const Rgba8& p) { return p.b > 150 && p.b < 250 && p.r < 40; }), 20);
}

} // namespace
