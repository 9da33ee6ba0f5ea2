#include "bx_types.h"

// Out-of-line destructors give each type's virtual table one home.
Point::~Point() = default;
Vec2::~Vec2() = default;
Vec4::~Vec4() = default;
Color::~Color() = default;
bxRectangle::~bxRectangle() = default;
