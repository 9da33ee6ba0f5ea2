#include "gui_textbox.h"

#include <GL/gl.h>

#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_input.h"
#include "bx_shell.h"
#include "text_exchange_file.h"

// Translated codes of the keys the text box acts on.
enum TextboxKey {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_RETURN = 13,
    KEY_UP = 273,
    KEY_RIGHT = 275,
    KEY_LEFT = 276,
    KEY_HOME = 278,
    KEY_END = 279,
    KEY_F5 = 286,
    KEY_F8 = 289,
};

static const int blinkPhaseMs = 500;     // the cursor shows and hides for this long
static const float cellWidth = 8.0f;     // every character of the bitmap font is this wide
static const float lineSpacing = 13.6f;  // the bitmap font's distance between lines

void GUI_Textbox::update() {
    if (waitForRelease) {
        // The key that opened the box must not be typed: forget all input until every key is up.
        if (keysHeldCount() == 0)
            waitForRelease = false;
        resetInput();
        return;
    }
    if (!keyTyped(-1))
        return;
    clampCursor(); // the owner may have replaced the text since the last frame
    if (applyKey(inputState().lastChar)) {
        blinkTime = static_cast<int>(ticks());
        cursorShown = true;
    }
    clampCursor();
}

bool GUI_Textbox::applyKey(int code) {
    switch (code) {
    case KEY_BACKSPACE:
        if (cursor > 0 && !text.empty()) {
            text.erase(cursor - 1, 1);
            cursor--;
        }
        return true;
    case KEY_TAB:
        insertAtCursor("    ");
        return true;
    case KEY_RETURN:
        if (!multiLine)
            return false;
        insertAtCursor("\n");
        return true;
    case KEY_UP:
        moveCursorUp();
        return true;
    case KEY_RIGHT:
        if (cursor < static_cast<int>(text.size()))
            cursor++;
        return true;
    case KEY_LEFT:
        if (cursor > 0)
            cursor--;
        return true;
    case KEY_HOME:
        moveCursorToLineStart();
        return true;
    case KEY_END:
        moveCursorToLineEnd();
        return true;
    case KEY_F5:
        writeTextExchangeFile(text); // a failed write leaves file and text as they were
        return false;
    case KEY_F8:
        exchangeWithFile();
        return false;
    default:
        if (code < 32 || code > 126)
            return false;
        insertAtCursor(std::string(1, static_cast<char>(code)));
        return true;
    }
}

void GUI_Textbox::insertText(const std::string& piece) {
    clampCursor();
    insertAtCursor(piece);
    blinkTime = static_cast<int>(ticks());
    cursorShown = true;
}

// Inserts at the cursor and moves the cursor past the inserted text.
void GUI_Textbox::insertAtCursor(const std::string& piece) {
    text.insert(cursor, piece);
    cursor += static_cast<int>(piece.size());
}

// To the last line break before the cursor (the end of the previous line), or to 0.
void GUI_Textbox::moveCursorUp() {
    size_t lineBreak = cursor > 0 ? text.rfind('\n', cursor - 1) : std::string::npos;
    cursor = lineBreak == std::string::npos ? 0 : static_cast<int>(lineBreak);
}

// To the first character of the cursor's line.
void GUI_Textbox::moveCursorToLineStart() {
    size_t lineBreak = cursor > 0 ? text.rfind('\n', cursor - 1) : std::string::npos;
    cursor = lineBreak == std::string::npos ? 0 : static_cast<int>(lineBreak) + 1;
}

// To the line break that ends the cursor's line, or to the end of the text.
void GUI_Textbox::moveCursorToLineEnd() {
    size_t lineBreak = text.find('\n', cursor);
    cursor = lineBreak == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(lineBreak);
}

// The file's contents become the text and the text goes into the file; when
// either half cannot be done, neither is.
void GUI_Textbox::exchangeWithFile() {
    std::string contents;
    if (!readTextExchangeFile(contents) || !writeTextExchangeFile(text))
        return;
    text.swap(contents);
    cursor = 0;
}

void GUI_Textbox::clampCursor() {
    if (cursor < 0)
        cursor = 0;
    if (cursor > static_cast<int>(text.size()))
        cursor = static_cast<int>(text.size());
}

void GUI_Textbox::draw() {
    glPushMatrix();
    glTranslatef(position.x, position.y, 0);
    // The panel keeps the same margin from every side of the window.
    setFillMode(true);
    setColorRGBA(0, 0, 0, 125);
    drawRect(0, 0, windowWidth() - 2 * position.x, windowHeight() - 2 * position.y);
    setColor(0, 255, 0);
    selectFont("proggy");
    drawBitmapText(text, position.x, position.y);

    int now = static_cast<int>(ticks());
    if (blinkTime + blinkPhaseMs < now) {
        blinkTime = now;
        cursorShown = !cursorShown;
    }
    // Walk the cells of the text before the cursor to find where it stands.
    float x = position.x, y = position.y;
    int end = cursor < static_cast<int>(text.size()) ? cursor : static_cast<int>(text.size());
    for (int i = 0; i < end; i++) {
        if (text[i] == '\n') {
            y += lineSpacing;
            x = position.x;
        } else {
            x += cellWidth;
        }
    }
    if (cursorShown)
        drawBitmapText("|", x - 3, y);
    glPopMatrix();
}
