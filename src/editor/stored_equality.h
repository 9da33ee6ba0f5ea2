// Whether two levels, or two models, would be stored alike: the fields their
// files hold are compared, and nothing that only lives while the program runs
// (animation state, links, drawing arrays, a model's preview).
//
// The editors' undo history asks this after every frame, so it has to be much
// cheaper than writing a large level out and comparing the bytes. Floats are
// compared bit for bit, as their stored bytes would be.
#pragma once
#include "level.h"
#include "model.h"

namespace morlin {

bool sameStoredForm(const Level& a, const Level& b);
bool sameStoredForm(const Model& a, const Model& b);

} // namespace morlin
