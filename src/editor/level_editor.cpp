// The level editor's construction and its per-frame update, step by step.
#include "level_editor.h"

#include "bx_audio.h"
#include "bx_input.h"
#include "edit_history.h"
#include "gui_code_editor.h"
#include "gui_list_box.h"
#include "toolbox_walls.h"
#include "world_catalog.h"
#include "world_notice.h"

namespace morlin {

Editor* Editor::instance = nullptr;

// The panel's "Goto Modeler" button.
static void gotoModeler() {
    if (Editor::instance && Editor::instance->manager)
        Editor::instance->manager->switchTo("MODELER");
}

// The panel's "Test" button: play the level being edited.
static void testLevel() {
    if (Editor::instance && Editor::instance->manager)
        Editor::instance->manager->switchTo("GAME");
}

// Shows at once, without fading; the panel gets "Goto Modeler" and "Test".
Editor::Editor(WorldCatalog* catalog_) : catalog(catalog_) {
    instance = this;
    toolbox.init(catalog);
    EditHistory::forget(catalog);
    fadeInTime = 0;
    fadeOutTime = 0;
    toolbox.home = Vec2(0, 0);
    toolbox.panel.addCallback("Goto Modeler", gotoModeler);
    toolbox.panel.addCallback("Test", testLevel);
}

// The panel's buttons must not reach an editor that is gone.
Editor::~Editor() {
    if (instance == this)
        instance = nullptr;
}

// The level being edited.
Level& Editor::level() { return catalog->currentLevel(); }

// The editor is not the active state when it has pushed an overlay this frame.
bool Editor::overlayOpen() const { return manager && manager->activeState() != this; }

// Near the pointer: closer to P than the snap radius.
bool Editor::nearPointer(const Point& point) const {
    return isNear(toolbox.pointerWorld(), point.x, point.y, static_cast<float>(Toolbox::snapRadius()));
}

// Every code editor the level editor opens fades in over 250 ms.
void Editor::pushCodeEditor(std::string* text) {
    auto* codeEditor = new GUI_CodeEditor(text);
    codeEditor->fadeInTime = 250;
    manager->pushOverlay(codeEditor);
}

// One frame. Once an overlay has been pushed in this frame, the steps that
// could remove or replace what the overlay edits (the level sequence, the
// level's lists, the whole world on Ctrl+L) wait until it has closed. Undo
// and redo come first, while no overlay can be open; the frame's changes to
// the level become undo steps at its end.
void Editor::update() {
    stopMusic();
    startLayers("");
    textModeOn();
    catalog->restart = true;
    if (EditHistory::of(catalog).levelUndoKeys(*catalog))
        toolbox.clearSelection();
    levelKeys();
    dragLevel();
    if (mouseButtonReleased(0))
        placeOnRelease();
    if (keyHeldPlain(127) && !overlayOpen())
        deleteAtPointer();
    if (keyHeldShift('A'))
        selectModelsAtPointer();
    areaAndSwitchKeys();
    tagKeys();
    if (!overlayOpen())
        runCatalogTick();
    toolbox.update(level().frame.walls);
    EditHistory::of(catalog).afterLevelFrame(*catalog, overlayOpen());
}

// Switching editor and level, the level list, new and deleted levels.
void Editor::levelKeys() {
    if (keyTyped(SDLK_F1) || keyTyped(SDLK_F2))
        manager->switchTo("MODELER");
    if (keyTyped(SDLK_F5) && !overlayOpen())
        playFromPointer();
    if (keyTyped('>'))
        catalog->nextLevel();
    if (keyTyped('<'))
        catalog->previousLevel();
    if (mouseButtonReleased(1)) {
        std::vector<std::string> tags;
        for (const Level& each : catalog->levels)
            tags.push_back(each.tag);
        manager->pushOverlay(new GUI_ListBox(&catalog->currentLevelIndex, tags));
    }
    if (keyTyped(ctrlChar('n')) && !overlayOpen()) {
        toolbox.clearSelection();
        catalog->addLevel();
    }
    if (keyTyped(SDLK_F12) && !overlayOpen()) {
        toolbox.clearSelection();
        const size_t count = catalog->levels.size();
        const int32_t deleted = catalog->currentLevelIndex;
        catalog->deleteCurrentLevel();
        if (catalog->levels.size() < count)
            EditHistory::of(catalog).levelRemoved(static_cast<size_t>(deleted));
    }
}

// The catalog's tick with its editing keys. Ctrl+L replaces every level, so a
// wall selection made on the old ones is dropped, and so is the undo history.
void Editor::runCatalogTick() {
    const bool reloading = keyPressed(ctrlChar('l'));
    showWorldReport(catalog->tick(true));
    if (reloading) {
        toolbox.clearSelection();
        EditHistory::of(catalog).worldReloaded();
    }
}

} // namespace morlin
