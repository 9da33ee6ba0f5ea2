// The menus are laid out for a 640 x 480 window. A larger window shows the
// same layout at its centre, so that the title, choices and cards stay
// together instead of keeping to the top left corner.
#pragma once
#include <vector>

#include "bx_types.h"

static const float MENU_LAYOUT_WIDTH = 640, MENU_LAYOUT_HEIGHT = 480;

// Where the layout's top left corner lies in the window; never left of or
// above the window's own.
Vec2 menuOrigin();

// The smallest box round all of `boxes`, grown by `margin` on every side.
bxRectangle boundingBox(const std::vector<bxRectangle>& boxes, float margin);
