#include "bx_panel.h"

#include <GL/gl.h>

#include <algorithm>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_text.h"

namespace {

// The panel's one colour.
const float panelR = 205, panelG = 0, panelB = 116;
// Alpha of the panel's fills and of a hovered button's outline.
const float faintAlpha = 50;
// A held button repeats once its accumulator passes this.
const int repeatThreshold = 20;

void setPanelColor() { setColor(panelR, panelG, panelB); }

void setFaintPanelColor() { setColorRGBA(panelR, panelG, panelB, faintAlpha); }

// Screen position of the current model-view origin, where a row is drawn.
Point rowOrigin() {
    float matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    return Point(matrix[12], matrix[13]);
}

// Whether the mouse lies strictly inside the box.
bool mouseInside(float x, float y, float w, float h) {
    Point mouse = mousePosition();
    return x < mouse.x && mouse.x < x + w && y < mouse.y && mouse.y < y + h;
}

// Whether the mouse lies less than radius pixels from (x, y).
bool mouseNear(float x, float y, float radius) {
    Point mouse = mousePosition();
    return distance(mouse.x, mouse.y, x, y) < radius;
}

// A button outline at (x, y, w, h) relative to the row whose screen origin
// is `origin`: faint while the mouse is over it, else in the current colour;
// the panel colour is set afterwards.
void drawButtonOutline(const Point& origin, float x, float y, float w, float h) {
    if (mouseInside(origin.x + x, origin.y + y, w, h))
        setFaintPanelColor();
    drawRect(x, y, w, h);
    setPanelColor();
}

// Handles a single push button at the row-relative box: a press inside arms
// it, a release inside an armed button fires it. Returns true when it fires.
bool runPushButton(Panl_Control& row, const Point& origin, float x, float y, float w, float h) {
    bool inside = mouseInside(origin.x + x, origin.y + y, w, h);
    bool fired = false;
    if (mouseButtonReleased(0)) {
        fired = row.holdLess && inside;
        row.holdLess = false;
    }
    if (mouseButtonPressed(0) && inside)
        row.holdLess = true;
    return fired;
}

// Advances a held button's auto-repeat; true when it repeats this frame.
bool repeatHeld(Panl_Control& row) {
    row.repeatCount += row.repeatStep;
    if (row.repeatCount <= repeatThreshold)
        return false;
    row.repeatCount = 0;
    row.repeatStep++;
    return true;
}

} // namespace

Point Panl_Control::size() { return Point(0, 0, 0); }

void Panl_Control::draw() {}

Point Panl_Label::size() { return Point(textWidth(name), textHeight(name)); }

void Panl_Label::draw() { drawText(name, 0, 0); }

Point Panl_Divider::size() { return Point(textWidth(name), textHeight("A")); }

Point Panl_Bool::size() { return Point(textWidth(name), textHeight(name)); }

void Panl_Bool::draw() {
    Point origin = rowOrigin();
    if (runPushButton(*this, origin, -5, -7, 10, 10))
        *value = !*value;
    setFillMode(false);
    drawButtonOutline(origin, -5, -7, 10, 10);
    if (*value) {
        drawLine(-4, -7, 6, 3);
        drawLine(-5, 3, 5, -7);
    }
    drawText(name, 20, 0);
}

Point Panl_Callback::size() { return Point(textWidth(name) + 5, textHeight("pA") + 5); }

void Panl_Callback::draw() {
    Point origin = rowOrigin();
    float w = static_cast<float>(textWidth(name));
    float h = static_cast<float>(textHeight("pA"));
    if (runPushButton(*this, origin, -5, -7, w + 5, h + 1) && function)
        function();
    setFillMode(false);
    drawButtonOutline(origin, -5, -7, w + 5, h + 1);
    drawText(name, 0, 3);
}

Point Panl_Number::size() { return Point(textWidth(name + " " + valueText()) + 30, textHeight("Aq")); }

void Panl_Number::draw() {
    Point origin = rowOrigin();
    bool insideLess = mouseInside(origin.x - 5, origin.y - 7, 10, 10);
    bool insideMore = mouseInside(origin.x + 7, origin.y - 7, 10, 10);
    float v = value();
    if (mouseButtonReleased(0)) {
        if (holdLess && insideLess)
            v -= step();
        if (holdMore && insideMore)
            v += step();
        holdLess = holdMore = false;
        repeatCount = 0;
        repeatStep = 1;
    }
    if (mouseButtonPressed(0)) {
        holdLess = holdLess || insideLess;
        holdMore = holdMore || insideMore;
    }
    if (holdLess && repeatHeld(*this))
        v -= step();
    if (holdMore && repeatHeld(*this))
        v += step();
    setValue(v);

    setFillMode(false);
    drawButtonOutline(origin, -5, -7, 10, 10);
    drawText("<", -2, 1);
    drawButtonOutline(origin, 7, -7, 10, 10);
    drawText(">", 10, 1);
    drawText(name + " " + valueText(), 30, 0);
}

float Panl_Int::step() const { return 1; }

std::string Panl_Int::valueText() const { return intToString(*target); }

float Panl_Float::step() const { return stepSize; }

std::string Panl_Float::valueText() const { return formatFloat(*target, 5); }

void Panl::addFloat(const std::string& name, float* value, float min, float max, float step) {
    rows.push_back(std::make_unique<Panl_Float>(name, value, min, max, step));
}

void Panl::addInt(const std::string& name, int* value, int min, int max) {
    rows.push_back(std::make_unique<Panl_Int>(name, value, min, max));
}

void Panl::addBool(const std::string& name, bool* value) { rows.push_back(std::make_unique<Panl_Bool>(name, value)); }

void Panl::addCallback(const std::string& name, void (*function)()) {
    rows.push_back(std::make_unique<Panl_Callback>(name, function));
}

void Panl::addLabel(const std::string& name) { rows.push_back(std::make_unique<Panl_Label>(name)); }

void Panl::addDivider() { rows.push_back(std::make_unique<Panl_Divider>()); }

void Panl::draw() {}

void Panl::run() {
    glPushMatrix();
    if (folded)
        runFolded();
    else
        runUnfolded();
    if (dragging && !buttonDown) {
        Point delta = mouseDelta();
        pos = Point(pos.x + delta.x, pos.y + delta.y, pos.z + delta.z);
    }
    glPopMatrix();
}

// The folded panel: a 30 x 30 button with a plus in a circle, which unfolds
// the panel when clicked and drags it otherwise.
void Panl::runFolded() {
    setFillMode(true);
    setFaintPanelColor();
    drawRect(pos.x, pos.y, 30, 30);
    setFillMode(false);
    setPanelColor();
    float cx = pos.x + 15, cy = pos.y + 15;
    drawCircle(cx, cy, 8);
    drawLine(pos.x + 10, cy, pos.x + 20, cy);
    drawLine(cx, pos.y + 10, cx, pos.y + 20);

    if (mouseButtonReleased(0)) {
        if (buttonDown && mouseNear(cx, cy, 8))
            folded = false;
        buttonDown = false;
        dragging = false;
    }
    if (mouseButtonPressed(0)) {
        if (mouseInside(pos.x, pos.y, 30, 30))
            dragging = true;
        if (mouseNear(cx, cy, 8))
            buttonDown = true;
    }
}

// The unfolded panel: background, title bar with a fold button, and the rows
// one under another.
void Panl::runUnfolded() {
    extent = Point(10, 10);
    for (auto& row : rows) {
        Point rowSize = row->size();
        extent.x = std::max(extent.x, rowSize.x);
        extent.y += rowSize.y;
    }
    float foldX = pos.x + extent.x + 5, foldY = pos.y + 10;
    if (mouseButtonReleased(0)) {
        if (buttonDown && mouseNear(foldX, foldY, 5))
            folded = true;
        buttonDown = false;
        dragging = false;
    }
    if (mouseButtonPressed(0)) {
        if (mouseInside(pos.x, pos.y, extent.x + 15, 16))
            dragging = true;
        if (mouseNear(foldX, foldY, 5))
            buttonDown = true;
    }

    setFillMode(true);
    setFaintPanelColor();
    drawRect(pos.x, pos.y, extent.x + 15, extent.y + 30);
    drawRect(pos.x, pos.y, extent.x + 15, 15);
    setPanelColor();
    setFillMode(false);
    drawCircle(foldX, foldY, 4.5f);
    drawLine(pos.x + extent.x + 2, foldY, pos.x + extent.x + 8, foldY);

    glTranslatef(0, 10, 0);
    glTranslatef(pos.x + 10, pos.y + 20, 0);
    for (auto& row : rows) {
        row->draw();
        glTranslatef(0, row->size().y, 0);
    }
}
