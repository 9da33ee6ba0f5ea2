/*
 * Edits the model's frame list for the modeler: it inserts an empty frame or a copy, removes the
 * current frame, and scales every frame's walls. Each edit leaves currentFrameIndex on an existing
 * frame while frames remain. dragScaleFactor turns a horizontal drag into the factor that
 * scaleAllFrames takes.
 */
#include "modeler_frames.h"

#include <algorithm>

#include "toolbox.h"

namespace morlin {

// The current frame index limited to the frame list, for inserting at it.
static size_t insertPosition(const Model& model) {
    // A negative index gives 0 and one past the end gives size(), so no caller builds an iterator
    // beyond end().
    int32_t index = std::max<int32_t>(model.currentFrameIndex, 0);
    return std::min(static_cast<size_t>(index), model.frames.size());
}

void insertEmptyFrame(Model& model) {
    // With frames [A, B] and current 1, position is 2, so the new frame goes after B and becomes
    // current; an empty list gets it at 0.
    size_t position = model.frames.empty() ? 0 : insertPosition(model) + 1;
    position = std::min(position, model.frames.size());
    model.frames.insert(model.frames.begin() + static_cast<long>(position), ModelFrame());
    model.currentFrameIndex = static_cast<int32_t>(position);
}

void insertFrameCopy(Model& model) {
    ModelFrame* current = model.currentFrame();
    if (!current)
        return;
    // Copied out before the insert, because inserting can reallocate the vector and leave
    // `current` dangling.
    ModelFrame copy = *current;
    size_t position = insertPosition(model);
    model.frames.insert(model.frames.begin() + static_cast<long>(position), copy);
    model.currentFrameIndex = static_cast<int32_t>(position + 1);
}

void removeCurrentFrame(Model& model) {
    if (model.frames.size() < 2 || !model.currentFrame())
        return;
    model.frames.erase(model.frames.begin() + model.currentFrameIndex);
    // Removing frame 0 keeps the index at 0, which is then the former second frame.
    model.currentFrameIndex = std::max<int32_t>(model.currentFrameIndex - 1, 0);
}

void scaleAllFrames(Model& model, float factor) {
    for (ModelFrame& frame : model.frames) {
        for (Wall& wall : frame.walls)
            Toolbox::scaleWall(wall, factor);
        frame.refresh();
    }
}

// For example, a drag 200 pixels right gives 1.2, 200 left gives 0.8, and 1000 left gives 0.
float dragScaleFactor(const Vec2& anchor, const Vec2& pointer) { return 1 + (pointer.x - anchor.x) / 1000; }

} // namespace morlin
