// Field by field, in the order the binary writers put them out.
#include "stored_equality.h"

#include <cstring>

namespace morlin {

// Bits are compared rather than values, so 0.0f and -0.0f differ and a NaN matches an identical
// NaN, unlike ==.
static bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

static bool sameXY(const Point& a, const Point& b) { return sameFloat(a.x, b.x) && sameFloat(a.y, b.y); }

// Type, both end points (x, y and z, w) and the four float colour components.
static bool same(const Wall& a, const Wall& b) {
    return a.type == b.type && sameXY(a, b) && sameFloat(a.z, b.z) && sameFloat(a.w, b.w) &&
           sameFloat(a.color.r, b.color.r) && sameFloat(a.color.g, b.color.g) && sameFloat(a.color.b, b.color.b) &&
           sameFloat(a.color.a, b.color.a);
}

static bool same(const Light& a, const Light& b) {
    return sameXY(a, b) && sameFloat(a.luminance, b.luminance) && sameFloat(a.r, b.r) && sameFloat(a.g, b.g) &&
           sameFloat(a.b, b.b);
}

// Declared ahead of sameList so that sameList over ModelFrame, used for a model's frames, finds
// this overload.
static bool same(const ModelFrame& a, const ModelFrame& b);

static bool same(const Actor& a, const Actor& b) {
    return a.tag == b.tag && a.modelTag == b.modelTag && sameXY(a.position, b.position) &&
           sameFloat(a.rotation, b.rotation);
}

static bool same(const EventZone& a, const EventZone& b) {
    return a.tag == b.tag && a.enabled == b.enabled && a.code == b.code && sameFloat(a.bounds.x, b.bounds.x) &&
           sameFloat(a.bounds.y, b.bounds.y) && sameFloat(a.bounds.w, b.bounds.w) &&
           sameFloat(a.bounds.h, b.bounds.h);
}

static bool same(const Receiver& a, const Receiver& b) { return a.tag == b.tag && sameXY(a.pos, b.pos); }

static bool same(const Vec2& a, const Vec2& b) { return sameXY(a, b); }

static bool same(const LevelNote& a, const LevelNote& b) { return sameXY(a.pos, b.pos) && a.text == b.text; }

template <class T>
static bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
    // Lists of different length differ without any element being looked at; two empty lists are
    // equal.
    if (a.size() != b.size())
        return false;
    // Elements are compared by position, so the same walls in another order count as a change.
    for (size_t i = 0; i < a.size(); i++)
        if (!same(a[i], b[i]))
            return false;
    return true;
}

static bool same(const ModelFrame& a, const ModelFrame& b) {
    // A frame whose walls all match but has one light moved still differs.
    return sameList(a.walls, b.walls) && sameList(a.lights, b.lights);
}

bool sameStoredForm(const Level& a, const Level& b) {
    // The && chain stops at the first difference, and the scalar fields come before the lists, so
    // most changes are found without walking them.
    return a.tag == b.tag && a.gravity == b.gravity && a.friction == b.friction &&
           a.stationaryCamera == b.stationaryCamera && sameXY(a.areaTopLeft, b.areaTopLeft) &&
           sameXY(a.areaBottomRight, b.areaBottomRight) && same(a.frame, b.frame) && sameList(a.actors, b.actors) &&
           sameList(a.events, b.events) && sameList(a.receivers, b.receivers) &&
           sameList(a.gravPoints, b.gravPoints) && sameList(a.lights, b.lights) && sameList(a.notes, b.notes);
}

bool sameStoredForm(const Model& a, const Model& b) {
    // The flags, tag, code and speed are checked before the frames, so the wall-by-wall walk runs
    // only when all of them match.
    return a.tag == b.tag && a.killOnCollision == b.killOnCollision &&
           a.listenForCollision == b.listenForCollision && a.runCode == b.runCode && a.code == b.code &&
           a.animationSpeed == b.animationSpeed && a.playOnce == b.playOnce && a.loop == b.loop &&
           a.startAtRandomFrame == b.startAtRandomFrame && sameList(a.frames, b.frames);
}

} // namespace morlin
