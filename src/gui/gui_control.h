// The base of the editors' on-screen widgets: a rectangle with a text that its
// container updates and draws once per frame while it is visible.
#pragma once
#include <string>

#include "bx_types.h"

class GUI_Control {
public:
    GUI_Control();
    virtual ~GUI_Control() = default;

    virtual void update() {}                 // input handling, once per frame
    virtual void draw() {}                   // drawing, once per frame
    virtual bool contains(float x, float y); // (x, y) strictly inside position .. position + size

    bool visible = true;
    Point position;
    Point size;
    std::string text;
    Color color;
    Color color2;
};

// True when (x, y) lies strictly inside the rectangle: a point on an edge is outside.
bool strictlyInside(const bxRectangle& box, float x, float y);
