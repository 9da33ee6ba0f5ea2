// The editors' full-window text editing overlay. It edits a string its
// creator owns through one multi-line text box filled with a copy of it:
// Ctrl+A writes the edited text back into the string and closes, Ctrl+Q
// closes and leaves the string as it was. F3 lists ready-made codes; a
// number inserts one at the cursor.
//
// The creator constructs it on the string, sets fadeInTime and pushes it with
// pushOverlay. The string must stay where it is until the overlay has closed:
// the creator must not resize or replace the container that holds it while
// the overlay is open (an editor below an overlay is not updated, so it
// cannot by itself).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bx_state.h"
#include "gui_control.h"

class GUI_Textbox;

class GUI_CodeEditor : public State {
public:
    explicit GUI_CodeEditor(std::string* target);

    void init() override;   // creates the text box on a copy of the string
    void update() override; // widgets, then Ctrl+Q (cancel) or Ctrl+A (accept)
    void draw() override;   // green curtain, widgets, corner mark; fades in

    int addControl(std::unique_ptr<GUI_Control> control); // stores a widget; returns its key
    void removeControl(int key);                          // the widget goes at the start of the next update
    GUI_Textbox* mainTextbox() const;                     // the text box written back, or null

    std::string* target;
    std::map<int, std::unique_ptr<GUI_Control>> controls;
    int nextId = 0;
    std::vector<int> removals;
    int mainId = 0;
    bool snippetListOpen = false; // F3: the ready-made codes, chosen by number

private:
    void chooseSnippet();         // while the list is open: a number inserts, F3 or Escape closes
    void drawSnippetList() const;
};
