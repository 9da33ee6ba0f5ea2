// A lasting reference to an actor of a level. A raw pointer into the level's
// actor list goes stale as soon as a script adds an actor (the list
// reallocates) or the runtime removes one (later actors move up), so the
// handle keeps the actor's unique tag and the index where it was last seen,
// and looks the tag up again when the index no longer holds it.
#pragma once
#include <cstddef>
#include <string>

#include "level.h"

class ActorHandle {
public:
    ActorHandle() = default;
    // The actor at `index` of `level`, under the tag it has now.
    ActorHandle(morlin::Level& level, std::size_t index);

    // Points the handle at the actor at `index` of `level`, reusing the
    // storage of the tag it held (no allocation on the per-frame path).
    void set(morlin::Level& level, std::size_t index);

    // The actor, or null when the handle is empty or the actor left its level.
    morlin::Actor* get() const;
    // Where the actor was last found in its level's list.
    std::size_t index() const { return index_; }
    bool empty() const { return level_ == nullptr; }
    void clear() { *this = ActorHandle(); }

private:
    morlin::Level* level_ = nullptr;
    mutable std::size_t index_ = 0;
    std::string tag_;
};
