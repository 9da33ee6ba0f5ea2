/*
 * Drives the level editor and the modeler as a user would. SetUp furnishes the world, registers
 * both editors and a plain game state with one state manager, and shows the level editor. Each
 * input helper feeds an input event and then runs frame(), which updates and draws the states and
 * advances the manual clock by 16 ms, so helpers compose into timed sequences. storedBytes
 * serialises a record through its own writeBinary into memory. frame() uses it to count frames
 * that changed the level or model shown.
 */
#include "undo_fixture.h"

#include <algorithm>

#include "bx_bytestream.h"
#include "bx_font.h"
#include "bx_input.h"

// Used only when no font is current yet.
static const char* const proggyFontPath = "/usr/share/fonts/truetype/proggy/ProggyTiny.ttf";

// Writes to memory with the record's own writeBinary, so the result is exactly what that writer
// emits.
template <class Record>
static std::vector<uint8_t> bytesOf(const Record& record) {
    ByteStream out;
    out.openWriteBytes();
    record.writeBinary(out);
    return out.bytes();
}

std::vector<uint8_t> storedBytes(const morlin::Level& level) { return bytesOf(level); }
std::vector<uint8_t> storedBytes(const morlin::Model& model) { return bytesOf(model); }

// Needs a catalog that already has a level and a model at index 0. Each addLevel or addModel
// appends the next index, which is then named.
void furnishWorld(morlin::WorldCatalog& world) {
    world.levels[0].tag = "cave";
    world.addLevel();
    world.levels[1].tag = "lake";
    world.addLevel();
    world.levels[2].tag = "reef";
    world.currentLevelIndex = 0;
    world.models[0].tag = "rock";
    world.addModel();
    world.models[1].tag = "ship";
    world.currentModelIndex = 0;

    morlin::Model& rock = world.models[0];
    // Two default frames replace whatever frames the model had.
    rock.frames.assign(2, morlin::ModelFrame());
    rock.frames[0].addWall(morlin::Wall(0, 0, 50, 0, 255, 0, 0, 255, morlin::LINE_SOLID));
    rock.frames[0].lights.push_back(morlin::Light(100, -100, 30, 0, 255, 0));
    rock.frames[1].addWall(morlin::Wall(0, 10, 50, 10, 0, 0, 255, 255, morlin::LINE_SOLID));

    morlin::Level& cave = world.levels[0];
    cave.frame.addWall(morlin::Wall(100, 100, 200, 100, 255, 255, 0, 255, morlin::LINE_SOLID));
    cave.frame.lights.push_back(morlin::Light(600, 50, 10, 0, 0, 255));
    morlin::Actor actor(world.models, "rock");
    actor.tag = "boulder";
    actor.position = Vec2(300, 300);
    cave.actors.push_back(actor);
    morlin::EventZone zone;
    zone.bounds = bxRectangle(400, 50, 40, 40);
    cave.events.push_back(zone);
    cave.receivers.push_back(morlin::Receiver(1, Vec2(500, 300)));
    cave.gravPoints.push_back(Vec2(50, 400));
    cave.lights.push_back(morlin::Light(560, 400, 20, 255, 0, 0));
    morlin::LevelNote note;
    note.pos = Vec2(200, 400);
    note.text = "hi";
    cave.notes.push_back(note);
    // Sets every actor's model pointer against the finished catalog, after the copies pushed
    // above.
    world.relinkAllActors();
}

void UndoTest::SetUp() {
    openTestWindow();
    // The font is loaded only if none is current, for example when an earlier test in the run
    // already loaded it.
    if (!currentFont())
        loadFont(proggyFontPath, "proggy", 12, false, false);
    selectFont("proggy");
    // A fixed start time, so tick-based behaviour repeats from run to run.
    setManualTicks(1000);
    furnishWorld(world);
    editor = std::make_unique<morlin::Editor>(&world);
    modeler = std::make_unique<morlin::Modeler>(&world);
    manager.updateStates(static_cast<int>(ticks()));
    manager.addState("EDIT", editor.get());
    manager.addState("MODELER", modeler.get());
    manager.addState("GAME", &game);
    manager.switchTo("EDIT");
    frame();
    // Resetting here means only the test's own frames are counted, not the setup frame.
    changingFrames = 0;
}

void UndoTest::TearDown() {
    // Pops any overlay a failed test left open. resetTestInput then clears held keys and buttons.
    while (!manager.overlays.empty())
        manager.popOverlay();
    resetTestInput();
}

void UndoTest::frame() {
    // Both records are serialised before and after every frame, for whichever level and model are
    // current.
    const std::vector<uint8_t> levelBefore = storedBytes(level()), modelBefore = storedBytes(model());
    manager.updateStates(static_cast<int>(ticks()));
    clearFrame();
    manager.drawStates();
    endFrame();
    advanceManualTicks(16);
    if (storedBytes(level()) != levelBefore || storedBytes(model()) != modelBefore)
        changingFrames++;
}

void UndoTest::press(int sym, int mods) {
    pressKey(sym, mods);
    frame();
}

void UndoTest::release(int sym, int mods) {
    releaseKey(sym, mods);
    frame();
}

void UndoTest::type(int sym, int mods) {
    press(sym, mods);
    release(sym, mods);
}

void UndoTest::typeText(const std::string& text) {
    for (char c : text)
        type(c);
}

void UndoTest::pointAt(float x, float y) {
    const Vec2& view = modelerShown() ? modeler->toolbox.view : editor->toolbox.view;
    // World to screen by adding the view offset. With view (10, 0), the point (200, 100) becomes
    // (210, 100), and fractions are truncated.
    moveMouse(static_cast<int>(x + view.x), static_cast<int>(y + view.y));
    frame();
}

void UndoTest::buttonDown() {
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();
}

void UndoTest::buttonUp() {
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
}

// The key goes down without a frame of its own. The frame of the first pointAt delivers it with
// the pointer already at the start.
void UndoTest::dragWith(int sym, int mods, float fromX, float fromY, float toX, float toY) {
    pressKey(sym, mods);
    pointAt(fromX, fromY);
    buttonDown();
    float x = fromX, y = fromY;
    while (x != toX || y != toY) {
        // The pointer moves two pixels per axis per frame, clamped so odd distances land exactly:
        // 100 to 105 passes 102, 104 and 105. When from equals to, no move frames run.
        x = x < toX ? std::min(x + 2, toX) : std::max(x - 2, toX);
        y = y < toY ? std::min(y + 2, toY) : std::max(y - 2, toY);
        pointAt(x, y);
    }
    buttonUp();
    release(sym, mods);
}

// Ctrl goes up with the key, as when a person lets go of both.
void UndoTest::undo() {
    // Only the press carries Ctrl.
    press(SDLK_z, KMOD_LCTRL);
    release(SDLK_z);
}

void UndoTest::redo() {
    press(SDLK_y, KMOD_LCTRL);
    release(SDLK_y);
}

// The level editor's ticks play every model's preview, so the modeler could
// open on any frame.
void UndoTest::toModeler() {
    type(SDLK_F1);
    // Set after the switch, so the modeler shows frame 0 whatever frame the preview reached.
    model().currentFrameIndex = 0;
}
