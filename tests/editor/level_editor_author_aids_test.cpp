// What the level editor tells an author: zone names (Ctrl+T), the coordinate
// lines under the pointer, and the key card (Alt+K). The frames are saved as
// PNG files when ORVA_SCREENSHOT_DIR names a folder.
#include <cstdlib>

#include "bx_font.h"
#include "coordinate_readout.h"
#include "editor_fixture.h"
#include "frame_region.h"
#include "key_card.h"
#include "zone_naming.h"

using morlin::Toolbox;

namespace {

class AuthorAidsTest : public EditorTest {
protected:
    void save(const std::string& name) {
        if (const char* folder = std::getenv("ORVA_SCREENSHOT_DIR")) {
            EXPECT_TRUE(saveFramePng(std::string(folder) + "/" + name + ".png"));
        }
    }
    morlin::EventZone& addZone(const std::string& tag, const bxRectangle& bounds, size_t levelIndex = 0) {
        morlin::EventZone zone;
        zone.tag = tag;
        zone.bounds = bounds;
        world.levels[levelIndex].events.push_back(zone);
        return world.levels[levelIndex].events.back();
    }
    // Ctrl+T at the window point, the old tag deleted, the name typed, Ctrl+A.
    // Alt is only seen from the frame after it went down, as SDL reports it.
    void typeAltK() {
        press(SDLK_LALT, KMOD_LALT);
        type('k', KMOD_LALT);
        release(SDLK_LALT, 0);
    }
    void nameZoneAt(int x, int y, size_t oldLength, const std::string& name) {
        pointAt(x, y);
        type('t', KMOD_LCTRL);
        for (size_t i = 0; i < oldLength; i++)
            type(SDLK_BACKSPACE);
        for (char c : name)
            type(c == ' ' ? static_cast<int>(SDLK_SPACE) : c);
        type('a', KMOD_LCTRL);
    }
};

TEST_F(AuthorAidsTest, TypedZoneNamesBecomeValidTagsThatNoOtherZoneHas) {
    struct Case {
        const char* typed;
        const char* tag;
    };
    const Case cases[] = {
        {"door", "door"},
        {"  door\n", "door"},
        {"red door-2", "red_door_2"},
        {"lake_gate", "lake_gate_2"}, // a zone of another level has it
        {"", ""},
        {" \n ", ""},
    };
    addZone("lake_gate", bxRectangle(0, 0, 10, 10), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string tag = morlin::zoneTagFromName(c.typed);
        EXPECT_EQ(tag.empty() ? "" : morlin::uniqueZoneTag(world, nullptr, tag), c.tag);
    }
}

TEST_F(AuthorAidsTest, CtrlTNamesTheZoneUnderThePointerAndShowsTheNameOnIt) {
    addZone("aaa_first", bxRectangle(100, 100, 80, 60));
    addZone("aaa_second", bxRectangle(300, 100, 80, 60));
    nameZoneAt(340, 130, std::string("aaa_second").size(), "gate");
    EXPECT_EQ(level().events[0].tag, "aaa_first");
    EXPECT_EQ(level().events[1].tag, "gate");
    EXPECT_EQ(active(), editor.get());

    // The other zone's name, typed again, is made unique; nothing under the
    // pointer opens nothing.
    nameZoneAt(120, 120, std::string("aaa_first").size(), "gate");
    EXPECT_EQ(level().events[0].tag, "gate_2");
    pointAt(600, 400);
    type('t', KMOD_LCTRL);
    EXPECT_EQ(active(), editor.get());

    // The name is drawn on the zone: its pixels change with it.
    pointAt(600, 400);
    FrameRegion named = grabRegion(300, 100, 80, 30);
    level().events[1].tag = "x";
    pointAt(600, 400);
    EXPECT_FALSE(grabRegion(300, 100, 80, 30) == named);
}

TEST_F(AuthorAidsTest, CoordinateLinesGiveThePointerTheDragAndTheSelection) {
    toolbox().view = Vec2(-100, 50);
    pointAt(210, 130);
    std::vector<std::string> lines = morlin::coordinateLines(toolbox(), level().frame.walls, "world");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "pointer in world: 310, 80");

    Toolbox::settings.snapToGrid = true; // grid 20, snap radius 5
    pointAt(217, 128);
    lines = morlin::coordinateLines(toolbox(), level().frame.walls, "world");
    EXPECT_EQ(lines.at(0), "pointer in world: 317, 78  snaps to 320, 80");
    Toolbox::settings.snapToGrid = false;

    pressKey('q');
    pointAt(200, 100);
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();
    pointAt(300, 150);
    lines = morlin::coordinateLines(toolbox(), level().frame.walls, "world");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "drag from 300, 50 to 400, 100 (100 x 50)");
    save("editor_coordinates_drag");
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
    releaseKey('q');
    frame();

    ASSERT_EQ(level().frame.walls.size(), 1u);
    Toolbox::settings.selection.add(level().frame.walls, 0);
    lines = morlin::coordinateLines(toolbox(), level().frame.walls, "world");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "selected 1 wall from 300, 50 to 400, 100 (100 x 50)");
    Toolbox::settings.selection.clear();

    EXPECT_EQ(morlin::coordinateText(-0.04f), "0");
    EXPECT_EQ(morlin::coordinateText(12.25f), "12.3");
    EXPECT_EQ(morlin::coordinateText(-3.5f), "-3.5");
}

TEST_F(AuthorAidsTest, TheZoneUnderThePointerIsNamedInTheCoordinateLines) {
    addZone("gate", bxRectangle(100, 100, 80, 60));
    pointAt(120, 130);
    save("editor_coordinates_zone");
    // The lines' region at the bottom left changes when the pointer leaves the zone.
    FrameRegion over = grabRegion(0, 400, 400, 60);
    pointAt(500, 130);
    EXPECT_FALSE(grabRegion(0, 400, 400, 60) == over);
}

TEST_F(AuthorAidsTest, AltKShowsAndHidesTheKeyCard) {
    ASSERT_FALSE(Toolbox::settings.keyCardVisible);
    pointAt(10, 470);
    FrameRegion hidden = grabRegion(380, 30, 250, 300);
    typeAltK();
    EXPECT_TRUE(Toolbox::settings.keyCardVisible);
    pointAt(10, 470);
    save("editor_key_card");
    FrameRegion shown = grabRegion(380, 30, 250, 300);
    auto lit = [](const Rgba8& p) { return p.r > 64 || p.g > 64 || p.b > 64; };
    EXPECT_GT(shown.count(lit), hidden.count(lit) + 1000);
    typeAltK();
    EXPECT_FALSE(Toolbox::settings.keyCardVisible);
    for (const std::vector<std::string>* card : {&morlin::levelEditorKeyCard(), &morlin::modelerKeyCard()})
        for (const std::string& line : *card)
            EXPECT_LT(measureText(line).w, 300) << line << ": the card must fit a 640-pixel window";
}

} // namespace
