#include "modeler.h"

#include <SDL/SDL.h>

#include "bx_audio.h"
#include "bx_input.h"
#include "bx_shell.h"
#include "edit_history.h"
#include "gui_code_editor.h"
#include "gui_list_box.h"
#include "light_tools.h"
#include "modeler_frames.h"
#include "modeler_properties.h"
#include "world_notice.h"

namespace morlin {

Modeler* Modeler::instance = nullptr;

static const int codeEditorFadeIn = 250;  // ms

// Panel button "Goto Editor".
static void gotoEditor() {
    if (Modeler::instance && Modeler::instance->manager)
        Modeler::instance->manager->switchTo("EDIT");
}

// Panel button "Test".
static void gotoGame() {
    if (Modeler::instance && Modeler::instance->manager)
        Modeler::instance->manager->switchTo("GAME");
}

// True while no Shift, Ctrl or Alt is held.
static bool noModifiers() { return !shiftHeld() && !ctrlHeld() && !altHeld(); }

Modeler::Modeler(WorldCatalog* catalog_) : catalog(catalog_) {
    instance = this;
    toolbox.init(catalog);
    EditHistory::forget(catalog);
    fadeInTime = 0;
    fadeOutTime = 0;
    // Integer halves, so the model's origin sits on a whole pixel at the centre.
    Vec2 centre(static_cast<float>(windowWidth() / 2), static_cast<float>(windowHeight() / 2));
    toolbox.view = centre;
    toolbox.home = centre;
    toolbox.panel.addCallback("Goto Editor", gotoEditor);
    toolbox.panel.addCallback("Test", gotoGame);
}

void Modeler::preUpdate() {}

ModelFrame* Modeler::editedFrame() { return catalog->currentModel().currentFrame(); }

// The frame's changes to the model, whichever step made them, become undo
// steps at its end.
void Modeler::update() {
    editFrame();
    EditHistory::of(catalog).afterModelFrame(*catalog, manager && manager->activeState() != this);
}

// Every step ends the frame's edits once it has opened an overlay: the
// overlay holds a reference into the catalog (the code, the model index) that
// nothing may move until it closes. Undo and redo come first, while no
// overlay can be open.
void Modeler::editFrame() {
    stopMusic();
    startLayers("");
    textModeOn();
    catalog->restart = true;
    if (EditHistory::of(catalog).modelUndoKeys(*catalog))
        toolbox.clearSelection();
    switchKeys();
    if (overlayKeys())
        return;
    viewKeys();
    frameKeys();
    tickCatalog();
    deleteAtPointer();
    if (propertyKeys())
        return;
    editWalls();
    releaseActions();
}

// F1 to the game, F2 to the level editor; Ctrl+N, F12, '<' and '>' add,
// delete and choose the model.
void Modeler::switchKeys() {
    if (keyTyped(SDLK_F1))
        manager->switchTo("GAME");
    if (keyTyped(SDLK_F2))
        manager->switchTo("EDIT");
    if (keyTyped(ctrlChar('n')))
        catalog->addModel();
    if (keyTyped(SDLK_F12))
        EditHistory::of(catalog).deleteCurrentModel(*catalog);
    if (keyTyped('>'))
        catalog->nextModel();
    if (keyTyped('<'))
        catalog->previousModel();
}

// The middle button lists the models; Ctrl+C edits the model's code.
bool Modeler::overlayKeys() {
    if (mouseButtonReleased(1)) {
        std::vector<std::string> tags;
        for (const Model& model : catalog->models)
            tags.push_back(model.tag);
        manager->pushOverlay(new GUI_ListBox(&catalog->currentModelIndex, tags));
        return true;
    }
    if (keyPressed(ctrlChar('c'))) {
        openCodeEditor(&catalog->currentModel().code);
        return true;
    }
    return false;
}

void Modeler::openCodeEditor(std::string* text) {
    GUI_CodeEditor* editor = new GUI_CodeEditor(text);
    editor->fadeInTime = codeEditorFadeIn;
    manager->pushOverlay(editor);
}

// F3 and F4 switch the level backdrop and the onion skin; L drags the
// backdrop, Home puts it back.
void Modeler::viewKeys() {
    if (keyTyped(SDLK_F3))
        showLevel = !showLevel;
    if (keyTyped(SDLK_F4))
        onionSkin = !onionSkin;
    if (keyHeldPlain('l')) {
        Point delta = mouseDelta();
        levelOffset.x += delta.x;
        levelOffset.y += delta.y;
    }
    if (keyHeld(SDLK_HOME) && noModifiers())
        levelOffset = Vec2(0, 0);
}

// '*' inserts an empty frame, '&' a copy, '|' removes one; Left and Right step.
void Modeler::frameKeys() {
    Model& model = catalog->currentModel();
    if (keyTyped('*'))
        insertEmptyFrame(model);
    if (keyTyped('&'))
        insertFrameCopy(model);
    if (keyTyped('|'))
        removeCurrentFrame(model);
    if (keyTyped(SDLK_LEFT))
        model.previousFrame();
    if (keyTyped(SDLK_RIGHT))
        model.nextFrame();
}

// The catalog's tick with its saving keys; the model's own preview animates
// only while Space is held, so otherwise it stays on the frame being edited.
// Ctrl+L replaces every model and level, and drops the undo history with them.
void Modeler::tickCatalog() {
    const bool reloading = keyPressed(ctrlChar('l'));
    catalog->currentModel().previewPaused = !keyHeldPlain(' ');
    showWorldReport(catalog->tick(true));
    catalog->currentModel().previewPaused = false;
    if (reloading)
        EditHistory::of(catalog).worldReloaded();
}

// Delete (the keypad's period with Num Lock off) removes a wall end or guide
// point and every light at the pointer.
void Modeler::deleteAtPointer() {
    ModelFrame* frame = editedFrame();
    if (!keyHeldPlain(127) || !frame)
        return;
    keepSelectionOnFrame();
    toolbox.deleteAtPointer(frame->walls);
    frame->refresh();
    removeLightsNear(frame->lights, toolbox.pointerWorld(), static_cast<float>(Toolbox::snapRadius()));
}

// The flag and speed keys; 6 opens the code editor on a new tag.
bool Modeler::propertyKeys() {
    Model& model = catalog->currentModel();
    applyPropertyKeys(model);
    if (keyTyped('6')) {
        pendingTag = model.tag;
        openCodeEditor(&pendingTag);
        return true;
    }
    return false;
}

// The toolbox edits the frame's walls in place, so the frame is refreshed.
void Modeler::editWalls() {
    ModelFrame* frame = editedFrame();
    if (!frame)
        return;
    keepSelectionOnFrame();
    toolbox.update(frame->walls);
    frame->refresh();
}

// Releasing the left button with G places a light, with Alt+N scales every
// frame of the model.
void Modeler::releaseActions() {
    if (!mouseButtonReleased(0))
        return;
    Model& model = catalog->currentModel();
    ModelFrame* frame = model.currentFrame();
    Vec2 pointer = toolbox.pointerWorld();
    if (keyHeldPlain('g') && frame)
        frame->lights.push_back(lightFromDrag(toolbox.anchor, pointer, Toolbox::currentColor()));
    if (keyHeldAlt('n') && !model.frames.empty())
        scaleAllFrames(model, dragScaleFactor(toolbox.anchor, pointer));
}

// The selection refers to positions in one frame's wall list; when the
// edited frame is another one (another model, another index, or a frame
// list that grew or shrank) it is dropped before the toolbox touches walls.
void Modeler::keepSelectionOnFrame() {
    const Model& model = catalog->currentModel();
    EditedFrameKey now{catalog->currentModelIndex, catalog->models.size(), model.currentFrameIndex,
                       model.frames.size()};
    if (!(now == lastEdited_))
        toolbox.clearSelection();
    lastEdited_ = now;
}

} // namespace morlin
