// A modal overlay listing numbered strings. The entry under the mouse is
// written into the creator's integer at once (so the editor behind previews
// it); a left click on an entry keeps it and closes, Ctrl+Q or a right click
// restores the value the integer had when the list opened and closes.
#pragma once
#include <string>
#include <vector>

#include "bx_state.h"
#include "bx_types.h"

class GUI_ListBox : public State {
public:
    // `target` must outlive the list box; the list opens on its current value.
    GUI_ListBox(int* target, const std::vector<std::string>& items);

    void update() override;
    void draw() override;

    int* target;
    int openedIndex;
    std::vector<std::string> items;
    Vec2 scroll;
    Vec2 scrollTarget;

private:
    std::string label(int i) const;       // "1. " and the first item, ...
    bxRectangle labelBounds(int i) const; // where the label of item i is drawn and clicked
    float baseline(int i) const;          // baseline of item i before scrolling
};
