#include "gui_code_editor.h"

#include "bx_draw.h"
#include "bx_input.h"
#include "bx_shell.h"
#include "gui_textbox.h"

static const int ctrlA = 1;   // Ctrl+A in text mode
static const int ctrlQ = 17;  // Ctrl+Q in text mode
static const float margin = 30; // the text box's distance from the window's edges

GUI_CodeEditor::GUI_CodeEditor(std::string* target_) : target(target_) {}

void GUI_CodeEditor::init() {
    auto box = std::make_unique<GUI_Textbox>();
    box->position = Point(margin, margin);
    box->size = Point(windowWidth() - 2 * margin, windowHeight() - 2 * margin);
    box->multiLine = true;
    box->blinkTime = 0;
    box->cursorShown = true;
    box->cursor = 0;
    box->waitForRelease = true; // the key that opened the editor is still down
    box->text = *target;
    mainId = addControl(std::move(box));
}

int GUI_CodeEditor::addControl(std::unique_ptr<GUI_Control> control) {
    nextId++;
    controls[nextId] = std::move(control);
    return nextId;
}

void GUI_CodeEditor::removeControl(int key) { removals.push_back(key); }

GUI_Textbox* GUI_CodeEditor::mainTextbox() const {
    auto found = controls.find(mainId);
    return found == controls.end() ? nullptr : dynamic_cast<GUI_Textbox*>(found->second.get());
}

void GUI_CodeEditor::update() {
    for (int key : removals)
        controls.erase(key);
    removals.clear();
    for (auto& entry : controls)
        if (entry.second->visible)
            entry.second->update();
    if (keyPressed(ctrlQ)) {
        manager->popOverlay(); // deletes this editor; the string is left as it was
        return;
    }
    if (keyPressed(ctrlA)) {
        if (GUI_Textbox* box = mainTextbox())
            *target = box->text;
        manager->popOverlay(); // deletes this editor
    }
}

void GUI_CodeEditor::draw() {
    float fade = fadeAlpha255();
    setFillMode(true);
    setColorRGBA(0, 50, 0, fade * 0.9f);
    drawRect(0, 0, windowWidth(), windowHeight());
    setFillMode(false);
    for (auto& entry : controls)
        if (entry.second->visible)
            entry.second->draw();
    setFillMode(false); // the text box leaves filling on
    setColorRGBA(0.6f * fade, 0.6f * fade, 0.6f * fade, 255);
    drawRect(0, 0, 50, 50);
}
