#include "gui_code_editor.h"

#include <algorithm>

#include "bx_draw.h"
#include "bx_input.h"
#include "bx_font.h"
#include "bx_shell.h"
#include "code_snippets.h"
#include "gui_textbox.h"

static const int ctrlA = 1;   // Ctrl+A in text mode
static const int ctrlQ = ctrlChar('q');  // Ctrl+Q in text mode
static const float margin = 30; // the text box's distance from the window's edges
static const int keyF3 = 284;   // SDLK_F3
static const int keyEscape = 27; // SDLK_ESCAPE

GUI_CodeEditor::GUI_CodeEditor(std::string* target_) : target(target_) {}

void GUI_CodeEditor::init() {
    auto box = std::make_unique<GUI_Textbox>();
    box->position = Point(margin, margin);
    box->size = Point(windowWidth() - 2 * margin, windowHeight() - 2 * margin);
    box->multiLine = true;
    box->blinkTime = 0;
    box->cursorShown = true;
    box->waitForRelease = true; // the key that opened the editor is still down
    box->text = *target;
    // At the end, where an author adds to a text or deletes its last characters.
    box->cursor = static_cast<int>(box->text.size());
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
    if (snippetListOpen) {
        chooseSnippet();
        return;
    }
    if (keyTyped(keyF3)) {
        snippetListOpen = true;
        return;
    }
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
    drawText("Ctrl+A keep   Ctrl+Q cancel   F3 ready-made code", margin, static_cast<float>(windowHeight()) - 10);
    if (snippetListOpen)
        drawSnippetList();
}

// A number from 1 inserts that snippet at the text box's cursor; F3 or
// Escape closes the list without one. The text box sees no key meanwhile.
void GUI_CodeEditor::chooseSnippet() {
    if (keyTyped(keyF3) || keyTyped(keyEscape)) {
        snippetListOpen = false;
        return;
    }
    const std::vector<CodeSnippet>& snippets = codeSnippets();
    for (size_t i = 0; i < snippets.size() && i < 9; i++) {
        if (!keyTyped('1' + static_cast<int>(i)))
            continue;
        if (GUI_Textbox* box = mainTextbox())
            box->insertText(snippets[i].text);
        snippetListOpen = false;
        return;
    }
}

// The numbered titles on a dark card over the right of the text.
void GUI_CodeEditor::drawSnippetList() const {
    const std::vector<CodeSnippet>& snippets = codeSnippets();
    std::vector<std::string> lines = {"ready-made code: press its number (Esc closes)", ""};
    for (size_t i = 0; i < snippets.size(); i++)
        lines.push_back(std::to_string(i + 1) + "  " + snippets[i].title + " (" + snippets[i].kind + ")");
    lines.push_back("");
    lines.push_back("then replace the words in CAPITALS with your names");
    const float lineStep = 14;
    float width = 0;
    for (const std::string& line : lines)
        width = std::max(width, measureText(line).w);
    const float left = static_cast<float>(windowWidth()) - width - 60, top = 60;
    setFillMode(true);
    setColorRGBA(0, 0, 0, 220);
    drawRect(left - 8, top - 8, width + 16, lineStep * static_cast<float>(lines.size()) + 12);
    setFillMode(false);
    for (size_t i = 0; i < lines.size(); i++) {
        if (i == 0)
            setColor(255, 220, 120);
        else
            setColor(200, 255, 200);
        drawText(lines[i], left, top + lineStep * static_cast<float>(i + 1) - 4);
    }
}
