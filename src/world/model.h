// A reusable animated vector object: frames, the code its actors run, and the
// settings of their animation and collisions, plus its own preview animation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "bx_bytestream.h"
#include "model_frame.h"
#include "yaml_writer.h"

namespace morlin {

std::string modelCodeTemplate();             // the code a new model starts with

class Model {
public:
    // Stored fields.
    std::string tag;
    std::string sourceFile;                  // the file this run read it from, if any; never stored
    bool killOnCollision = true;
    bool listenForCollision = false;
    bool runCode = true;
    std::string code;
    uint32_t animationSpeed = 400;           // milliseconds a frame stays on screen
    bool playOnce = false;
    bool loop = true;
    bool startAtRandomFrame = false;
    std::vector<ModelFrame> frames;

    // Preview animation, never stored.
    int32_t previewLoopCount = 0;
    uint32_t previewStepTime = 0;
    int32_t currentFrameIndex = 0;
    bool previewPaused = false;

    static constexpr long minBinarySize = 21; // version 2 with empty strings and no frames

    Model();                                 // a random tag, the template code, one empty frame

    ModelFrame* currentFrame();              // the frame at the current index; null if out of range
    void nextFrame();                        // wraps to 0 past the last frame
    void previousFrame();                    // wraps to the last frame below 0
    void drawCurrentFrame();                 // nothing when there is no such frame
    void tick();                             // clears every frame's coloursAdvanced, steps the preview

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);   // throws YamlError; unchanged then
    // The same from the text of a model file, with the frames (and their walls
    // and lights) read while the text is parsed, as Level::readYamlText does.
    void readYamlText(const std::string& text);
    void writeBinary(ByteStream& out) const; // version 3
    void readBinary(ByteStream& in);         // versions 2 (no listen for collision) and 3

private:
    void readFrom(const YAML::Node& node, RecordsApart<ModelFrame>& apartFrames);
};

} // namespace morlin
