/*
 * Builds model code text and adds drawn models to a world catalogue. hooks() joins four functions,
 * each taking this, in a fixed order. addModel() copies the flags and code into a new model, has
 * the draw callback fill each frame through a pen, and stores the model in the world.
 */
#include "model_kit.h"

namespace worldgen {

static std::string hook(const std::string& name, const std::string& body) {
    // A newline is added only to a non-empty body that lacks one. An empty body gives "init =
    // function (this)\nend".
    return name + " = function (this)\n" + body + (body.empty() || body.back() == '\n' ? "" : "\n") + "end";
}

std::string hooks(const std::string& init, const std::string& update, const std::string& frame,
                  const std::string& collision) {
    // The four hooks are always written in this order, separated by commas.
    return "-- Model Code\n\n" + hook("init", init) + ",\n\n" + hook("update", update) + ",\n\n" +
           hook("frame", frame) + ",\n\n" + hook("collision", collision);
}

morlin::Model& addModel(morlin::WorldCatalog& world, const std::string& tag, const ModelFlags& flags, int frames,
                        const std::function<void(Pen&, int, float)>& draw, const std::string& code) {
    morlin::Model model;
    model.tag = tag;
    model.killOnCollision = flags.kill;
    model.listenForCollision = flags.listen;
    model.runCode = true;
    model.code = code;
    model.animationSpeed = flags.speed;
    model.playOnce = flags.playOnce;
    model.loop = flags.loop;
    model.startAtRandomFrame = flags.randomStart;
    // The frames exist before drawing, so each pen writes into its own frame.
    model.frames.assign(frames, morlin::ModelFrame());
    for (int i = 0; i < frames; i++) {
        Pen pen(model.frames[i]);
        // The callback gets the frame index and a phase of i/frames. For example, 4 frames give
        // phases 0, 0.25, 0.5 and 0.75.
        draw(pen, i, static_cast<float>(i) / frames);
    }
    world.models.push_back(model);
    // Returns the copy stored in the catalogue, not the local model.
    return world.models.back();
}

} // namespace worldgen
