// A placed instance of a model in a level: its stored name, model tag,
// position and rotation, and the run-time state that animates and moves it.
//
// An actor finds its model through link(), which searches the catalog's model
// sequence by tag. The reference into that sequence goes stale whenever the
// sequence changes, so the catalog links every actor again after each change.
// An actor whose model tag names no model, or whose model has no frames, draws
// nothing and does not animate (it still moves) until a later link finds one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "bx_bytestream.h"
#include "bx_types.h"
#include "model.h"
#include "model_frame.h"
#include "yaml_writer.h"

namespace morlin {

class Actor {
public:
    // Stored fields.
    std::string tag;
    std::string modelTag;
    Vec2 position;
    float rotation = 0;                      // degrees

    // Run-time state.
    Vec2 velocity;                           // pixels per tick
    Model* model = nullptr;                  // the linked model, none when no model has the tag
    std::vector<Model>* catalogModels = nullptr; // where linking looks the model up
    int32_t loopCount = 0;
    uint32_t stepTime = 0;                   // tick of the last frame change
    int32_t currentFrame = 0;
    bool paused = false;                     // stops the animation, not the movement
    bool useOwnFrame = false;
    ModelFrame ownFrame;                     // a picture built by scripts
    bool runCode = true;
    bool frameChanged = false;               // the last tick advanced the frame
    bool collided = false;
    bool remove = false;
    std::string caption;
    float captionColor[3] = {0, 0, 0};
    float captionAlpha = 0;

    static constexpr long minBinarySize = 21; // version 2 with empty tags

    Actor();
    Actor(std::vector<Model>& models, const std::string& modelTag); // then linked

    void link(std::vector<Model>& models);   // find the model by tag, copy its run code, reset the animation
    void resetAnimation();
    void newTag();                           // a fresh randomTag(20)
    void tick(uint32_t now);                 // move by the velocity, then step the animation
    ModelFrame* displayedFrame();            // the own frame, the model's current frame, or null
    void draw();                             // the displayed frame at the position and rotation

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);   // throws YamlError; unchanged then; not linked
    void readYaml(const YamlPiece& node);    // the same from an entry read while its text is parsed
    void writeBinary(ByteStream& out) const; // version 2
    void readBinary(ByteStream& in);         // versions 1 (rotation 0) and 2; not linked

private:
    template <class Node>
    void readFrom(const Node& node);         // both readYaml
};

} // namespace morlin
