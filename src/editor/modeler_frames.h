// Edits of a model's frame list that the modeler's keys apply. Each keeps the
// model's current frame index pointing at a frame whenever the model has one.
#pragma once
#include "bx_types.h"
#include "model.h"

namespace morlin {

void insertEmptyFrame(Model& model);      // right after the current frame, which it becomes
void insertFrameCopy(Model& model);       // a copy before the current frame; the index follows the original
void removeCurrentFrame(Model& model);    // only while two or more remain; the index steps back, not below 0
void scaleAllFrames(Model& model, float factor); // every wall of every frame, about the origin
// The scale factor of a drag from the anchor: 1 plus a thousandth per pixel to the right.
float dragScaleFactor(const Vec2& anchor, const Vec2& pointer);

} // namespace morlin
