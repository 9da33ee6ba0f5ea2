/*
 * Builds the two editors' key cards as lists of text lines and draws a card as a dark box at the
 * window's right edge. Each card is its editor's own lines with the shared lines appended. It is
 * built once, on first call, into a function-local static and returned by reference, so callers
 * never rebuild it. drawKeyCard sizes the box to the widest line and shows the first line as a
 * heading.
 */
#include "key_card.h"

#include <algorithm>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_shell.h"

namespace morlin {

// An editor's own lines followed by the keys both editors share.
static std::vector<std::string> withSharedKeys(std::vector<std::string> lines) {
    // The empty string gives a blank line between the editor's own keys and the shared ones.
    for (const char* shared : {"", "Ctrl+Z / Ctrl+Y  undo / redo    6  rename", "Ctrl+S save bundle  Alt+S export files",
                               "Ctrl+L load from disk   F12 delete this one",
                               "Alt+G drawing keys   1 info   Alt+K this card"})
        lines.push_back(shared);
    return lines;
}

const std::vector<std::string>& levelEditorKeyCard() {
    // Built on the first call only; the reference returned stays valid for the rest of the
    // program's run.
    static const std::vector<std::string> lines = withSharedKeys({
        "LEVEL EDITOR (release = hold key, click or drag)",
        "F1 / F2  modeler      F5  play from the pointer",
        "< / >  level   middle button  list   Ctrl+N  new",
        "release A  actor      Ctrl+A  actor turned",
        "release C  zone       Shift+T  teleport zone",
        "release Ctrl+C  zone code   Ctrl+T  name zone",
        "release X  receiver   Shift+X  next number",
        "release .  gravity    G  light     N  note",
        "release Ctrl+P  start here   Shift+H  edit note",
        "[ / ] held  playfield corners at the pointer",
        "2 gravity  3 friction  4 $ 5 %  tag slots",
        "Delete held  remove what is at the pointer",
        "Shift+V drag  move everything   Shift+A  pick model",
    });
    return lines;
}

const std::vector<std::string>& modelerKeyCard() {
    static const std::vector<std::string> lines = withSharedKeys({
        "MODELER (release = hold key, click or drag)",
        "F1  play        F2  level editor",
        "< / >  model   middle button  list   Ctrl+N  new",
        "Left / Right  frame   * new  & copy  | remove",
        "Space held  play the animation",
        "Ctrl+C  code   3 / 4  slower / faster",
        "2 solid  # collision  @ run code",
        "5 play once  % random frame  $ loop",
        "release G  light   release Alt+N  scale all",
        "F3  level behind   F4  onion skin",
        "Delete held  remove walls and lights",
    });
    return lines;
}

void drawKeyCard(const std::vector<std::string>& lines) {
    const float lineStep = 14, margin = 6;
    float width = 0;
    for (const std::string& line : lines)
        width = std::max(width, measureTextAt(line, 0, 0).w);
    // The box's right edge sits 10 pixels inside the window: with a window 800 wide and a widest
    // line of 300, left = 800 - 300 - 12 - 10 = 478.
    const float left = static_cast<float>(windowWidth()) - width - 2 * margin - 10;
    const float top = 30;
    // The background is drawn filled, and the caller's fill mode is put back before the text is
    // drawn.
    const bool filled = fillMode();
    setFillMode(true);
    setColorRGBA(0, 0, 0, 200);
    drawRect(left, top, width + 2 * margin, lineStep * static_cast<float>(lines.size()) + 2 * margin);
    setFillMode(filled);
    for (size_t i = 0; i < lines.size(); i++) {
        // The first line is the card's title, drawn in yellow; the rest are pale blue.
        if (i == 0)
            setColor(255, 220, 120);
        else
            setColor(220, 230, 255);
        // The first baseline is at 30 + 6 + 14 - 3 = 47, and each later line is 14 pixels lower.
        drawText(lines[i], left + margin, top + margin + lineStep * static_cast<float>(i + 1) - 3);
    }
}

} // namespace morlin
