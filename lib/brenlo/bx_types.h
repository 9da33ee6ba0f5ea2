// The engine's small value types: points, vectors, colours and rectangles.
// They carry data only; the arithmetic on them lives with their users.
#pragma once

// A 3-component point in window pixels (z is free for the user: the input
// layer keeps the mouse wheel there).
class Point {
public:
    float x = 0, y = 0, z = 0;
    Point() = default;
    Point(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;
    virtual ~Point();
};

// A 2-D vector; its constructors leave z at 0.
class Vec2 : public Point {
public:
    Vec2() = default;
    Vec2(float x_, float y_) : Point(x_, y_, 0) {}
    Vec2(const Vec2&) = default;
    Vec2& operator=(const Vec2&) = default;
    ~Vec2() override;
};

// Four floats; a wall uses (x, y) as its start and (z, w) as its end.
class Vec4 : public Point {
public:
    float w = 0;
    Vec4() = default;
    Vec4(float x_, float y_, float z_, float w_) : Point(x_, y_, z_), w(w_) {}
    Vec4(const Vec4&) = default;
    Vec4& operator=(const Vec4&) = default;
    ~Vec4() override;
};

// Colour channels on the 0..255 scale.
class Color {
public:
    float r = 0, g = 0, b = 0, a = 255;
    Color() = default;
    Color(float r_, float g_, float b_, float a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    Color(const Color&) = default;
    Color& operator=(const Color&) = default;
    virtual ~Color();
};

// Top-left corner, width and height.
class bxRectangle {
public:
    float x = 0, y = 0, w = 0, h = 0;
    bxRectangle() = default;
    bxRectangle(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    bxRectangle(const bxRectangle&) = default;
    bxRectangle& operator=(const bxRectangle&) = default;
    virtual ~bxRectangle();
};
