// A multi-line text entry field with a blinking cursor. Typed characters go
// in at the cursor; Backspace, Tab, Return, Left, Right, Up, Home and End
// (the ends of the cursor's line) edit and move; F5 writes the text to the
// exchange file and F8 swaps it with the file's contents.
#pragma once
#include "gui_control.h"

class GUI_Textbox : public GUI_Control {
public:
    void update() override; // acts on the key typed this frame
    void draw() override;   // translucent panel, green text, blinking cursor
    void insertText(const std::string& piece); // at the cursor, which moves past it

    bool multiLine = false;      // Return inserts a line break
    int blinkTime = 0;           // ticks of the last cursor blink toggle
    bool cursorShown = true;     // the cursor is visible in this blink phase
    int cursor = 0;              // insertion point, 0 .. text length
    bool waitForRelease = false; // ignore typing until no key is held

private:
    bool applyKey(int code);     // edits for one typed code; true when the cursor should show
    void insertAtCursor(const std::string& piece);
    void moveCursorUp();
    void moveCursorToLineStart();
    void moveCursorToLineEnd();
    void exchangeWithFile();
    void clampCursor();
};
