#include "gui_list_box.h"

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_input.h"
#include "bx_shell.h"
#include "bx_text.h"
#include "gui_control.h"

static const int ctrlQ = ctrlChar('q');  // Ctrl+Q in text mode
static const float labelLeft = 30;      // left edge of every label
static const float firstBaseline = 50;  // baseline of the first entry
static const float rowSpacing = 20;     // distance between baselines
static const float notchScroll = 50;    // pixels one wheel notch scrolls
static const float easing = 0.5f;       // share of the remaining scroll done per frame

GUI_ListBox::GUI_ListBox(int* target_, const std::vector<std::string>& items_)
    : target(target_), openedIndex(*target_), items(items_), scroll(0, 0), scrollTarget(0, 0) {}

std::string GUI_ListBox::label(int i) const { return intToString(i + 1) + ". " + items[i]; }

float GUI_ListBox::baseline(int i) const { return firstBaseline + rowSpacing * i; }

bxRectangle GUI_ListBox::labelBounds(int i) const {
    // The measured box's top lies one line above the baseline it is measured for.
    return measureTextAt(label(i), labelLeft, baseline(i) + scroll.y - rowSpacing);
}

void GUI_ListBox::update() {
    if (keyPressed(ctrlQ) || mouseButtonReleased(2)) {
        *target = openedIndex;
        manager->popOverlay(); // deletes this list box
        return;
    }
    if (mouseButtonReleased(0)) {
        *target = openedIndex;
        Point mouse = mousePosition();
        for (int i = 0; i < static_cast<int>(items.size()); i++) {
            if (strictlyInside(labelBounds(i), mouse.x, mouse.y)) {
                *target = i;
                manager->popOverlay(); // deletes this list box
                return;
            }
        }
    }
    scrollTarget.y += notchScroll * mouseDelta().z;
    scroll.x += (scrollTarget.x - scroll.x) * easing;
    scroll.y += (scrollTarget.y - scroll.y) * easing;
}

void GUI_ListBox::draw() {
    setFillMode(true);
    setColorRGBA(0, 0, 0, 50);
    drawRect(0, 0, windowWidth(), windowHeight());
    Point mouse = mousePosition();
    for (int i = 0; i < static_cast<int>(items.size()); i++) {
        bxRectangle bounds = labelBounds(i);
        if (strictlyInside(bounds, mouse.x, mouse.y)) {
            *target = i; // the editor behind shows the hovered entry
            setColor(30, 100, 30);
            drawRect(bounds.x, bounds.y, bounds.w, bounds.h);
            setColor(255, 30, 30);
        } else {
            setColor(255, 255, 255);
        }
        drawText(label(i), labelLeft, baseline(i) + scroll.y);
    }
    setFillMode(false);
}
