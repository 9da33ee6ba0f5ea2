// The level editor and the level selecter over a small furnished cave. The
// frames are saved as PNG files when ORVA_SCREENSHOT_DIR names a folder.
#include <cmath>
#include <cstdlib>

#include "frame_region.h"
#include "level_selecter.h"
#include "editor_fixture.h"

using morlin::Wall;

// Adds furnish() on top of the base fixture, so each picture test starts from a cave with two
// outlines, two rock actors, a zone, two receivers, a gravity point, a light and a note, and from
// a walled lake with two receivers.
class EditorPicture : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        furnish();
    }
    void furnish();
    void save(const std::string& name) {
        // When the variable is unset, nothing is written and no expectation runs, so the tests
        // pass without a screenshot folder.
        if (const char* folder = std::getenv("ORVA_SCREENSHOT_DIR")) {
            EXPECT_TRUE(saveFramePng(std::string(folder) + "/" + name + ".png"));
        }
    }
};

// A closed cave outline through the points, in one colour.
static void addOutline(std::vector<Wall>& walls, const std::vector<Vec2>& points, uint8_t r, uint8_t g, uint8_t b) {
    for (size_t i = 0; i < points.size(); i++) {
        const Vec2& from = points[i];
        // The modulo joins the last point back to the first, so n points give n walls and the
        // outline closes; an empty list adds nothing.
        const Vec2& to = points[(i + 1) % points.size()];
        walls.push_back(Wall(from.x, from.y, to.x, to.y, r, g, b, 255, morlin::LINE_SOLID));
    }
}

void EditorPicture::furnish() {
    morlin::Model& rock = world.models[0];
    addOutline(rock.frames[0].walls, {Vec2(0, -12), Vec2(10, 0), Vec2(0, 12), Vec2(-10, 0)}, 255, 180, 40);
    rock.frames[0].rebuild();

    morlin::Level& cave = world.levels[0];
    addOutline(cave.frame.walls,
               {Vec2(60, 120), Vec2(180, 70), Vec2(330, 100), Vec2(470, 60), Vec2(590, 130), Vec2(600, 300),
                Vec2(520, 420), Vec2(360, 380), Vec2(220, 430), Vec2(80, 360)},
               40, 200, 255);
    addOutline(cave.frame.walls, {Vec2(280, 220), Vec2(360, 200), Vec2(380, 260), Vec2(300, 280)}, 255, 60, 200);
    cave.frame.rebuild();
    for (const Vec2& at : {Vec2(170, 300), Vec2(470, 170)}) {
        // Each actor is built from the world's models by the tag rock, and one copy goes at each
        // listed point.
        morlin::Actor actor(world.models, "rock");
        actor.position = at;
        cave.actors.push_back(actor);
    }
    cave.events.resize(1);
    // The zone spans x 480 to 560 and y 300 to 370. The first picture test points at (520, 330)
    // inside it, and the selecter test drags between its two corners.
    cave.events[0].bounds = bxRectangle(480, 300, 80, 70);
    cave.receivers = {morlin::Receiver(1, Vec2(130, 200)), morlin::Receiver(2, Vec2(540, 250))};
    cave.gravPoints = {Vec2(330, 320)};
    cave.lights = {morlin::Light(420, 300, 40, 255, 200, 80)};
    cave.notes.resize(1);
    cave.notes[0].pos = Vec2(100, 390);
    cave.notes[0].text = "fuel here";
    cave.areaTopLeft = Vec2(40, 40);
    cave.areaBottomRight = Vec2(580, 410);
    world.startLevel = "cave";
    world.startPosition = Vec2(240, 180);

    morlin::Level& lake = world.levels[1];
    addOutline(lake.frame.walls, {Vec2(100, 100), Vec2(540, 90), Vec2(560, 380), Vec2(90, 390)}, 120, 255, 120);
    lake.frame.rebuild();
    lake.receivers = {morlin::Receiver(1, Vec2(200, 200)), morlin::Receiver(3, Vec2(420, 300))};
}

TEST_F(EditorPicture, TheEditorShowsTheLevelItsMarksAndTheInfoLines) {
    pointAt(520, 330);  // inside the zone: its code is shown
    // One more frame lets the drawing catch up with the pointer move of the previous frame.
    frame();
    const FrameRegion picture = grabRegion(0, 0, 640, 480);
    save("level_editor");
    // The cave's blue outline, the zone's code text region and the title.
    EXPECT_GT(picture.count([](const Rgba8& p) { return p.b > 200 && p.g > 150 && p.r < 80; }), 500);
    EXPECT_GT(grabRegion(5, 460, 300, 20).count([](const Rgba8& p) { return p.r > 200 && p.g > 200; }), 100)
        << "the title along the bottom";
    EXPECT_GT(grabRegion(10, 25, 300, 115).count([](const Rgba8& p) { return p.r > 100 && p.r == p.g; }), 200)
        << "the grey info lines";
}

TEST_F(EditorPicture, TheSelecterFramesTheShownLevelWithItsReceivers) {
    // Shift+T is held while dragging from the zone's top-left corner (480, 300) to its
    // bottom-right (560, 370), which must leave the level selecter active.
    dragWith(SDLK_t, KMOD_LSHIFT, 480, 300, 560, 370);
    ASSERT_NE(dynamic_cast<GUI_LEVEL_SELECTER*>(active()), nullptr);
    type(SDLK_PERIOD, KMOD_LSHIFT);  // show "lake"
    // Up and Left are held rather than typed, so they act in each of the twenty frames below
    // before the picture is saved.
    pressKey(SDLK_UP);
    pressKey(SDLK_LEFT);
    for (int i = 0; i < 20; i++)
        frame();
    save("level_selecter");
    const Rgba8 bar = readPixel(10, 240);
    // Comparing vectors makes a failure print all three channels at once.
    EXPECT_EQ((std::vector<int>{bar.r, bar.g, bar.b}), (std::vector<int>{0, 50, 0})) << "the left bar";
    EXPECT_GT(grabRegion(100, 100, 440, 300).count([](const Rgba8& p) { return p.g > 200 && p.r < 150; }), 100)
        << "the lake's green outline";
    // Keys pressed with pressKey stay down until they are released here.
    releaseKey(SDLK_UP);
    releaseKey(SDLK_LEFT);
}
