// Models: their preview animation and stored forms.
#include "model.h"

#include "binary_io.h"
#include "bx_clock.h"
#include "bx_text.h"
#include "yaml_read.h"

namespace morlin {

// Four empty functions, init, update, frame and collision, each taking this and separated by
// commas, under a comment line.
std::string modelCodeTemplate() {
    return std::string("-- Model Code\n\n") + "init = function (this)\nend,\n\n" +
           "update = function (this)\nend,\n\n" + "frame = function (this)\nend,\n\n" +
           "collision = function (this)\nend";
}

// previewStepTime starts at the current tick so the first preview step waits a full
// animationSpeed, and the single frame makes index 0 valid from the start.
Model::Model() : tag(randomTag(20)), code(modelCodeTemplate()), frames(1), previewStepTime(ticks()) {}

ModelFrame* Model::currentFrame() {
    if (currentFrameIndex < 0 || size_t(currentFrameIndex) >= frames.size())
        return nullptr;
    return &frames[size_t(currentFrameIndex)];
}

// With three frames, index 2 moves to 3 and wraps to 0; with none it also lands on 0, which
// currentFrame then rejects.
void Model::nextFrame() {
    currentFrameIndex += 1;
    if (size_t(currentFrameIndex) >= frames.size())
        currentFrameIndex = 0;
}

// With three frames, index 0 moves to -1 and wraps to 2; with none it stays at 0.
void Model::previousFrame() {
    currentFrameIndex -= 1;
    if (currentFrameIndex < 0)
        currentFrameIndex = frames.empty() ? 0 : int32_t(frames.size()) - 1;
}

void Model::drawCurrentFrame() {
    if (ModelFrame* frame = currentFrame())
        frame->draw();
}

// Frames lose their coloursAdvanced mark even while paused, so each steps its colours once at its
// next prepareDraw. The unsigned subtraction stays right across a wrap of ticks(); with
// animationSpeed 400 and a last step at 1000, the index moves at 1401, not 1400, and by at most
// one frame per tick.
void Model::tick() {
    for (ModelFrame& frame : frames)
        frame.coloursAdvanced = false;
    if (previewPaused)
        return;
    uint32_t now = ticks();
    if (now - previewStepTime <= animationSpeed)
        return;
    currentFrameIndex += 1;
    if (size_t(currentFrameIndex) >= frames.size()) {
        currentFrameIndex = 0;
        previewLoopCount += 1;
    }
    previewStepTime = now;
}

void Model::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("tag").text(tag);
    out.key("kill on collision").boolean(killOnCollision);
    out.key("listen for collision").boolean(listenForCollision);
    out.key("run code").boolean(runCode);
    out.key("code").literal(code);
    out.key("animation speed").integer(animationSpeed);
    out.key("play once").boolean(playOnce);
    out.key("loop").boolean(loop);
    out.key("start at random frame").boolean(startAtRandomFrame);
    writeYamlList(out, "frames", frames);
    out.endMap();
}

void Model::readYaml(const YAML::Node& node) {
    RecordsApart<ModelFrame> noFrames;
    readFrom(node, noFrames);
}

void Model::readYamlText(const std::string& text) {
    RecordsApart<ModelFrame> frames;
    RecordsApart<Wall> walls;
    RecordsApart<Light> lights;
    // The nested readers gather a frame's walls and lights while its entry is parsed;
    // frame.readYaml consumes them, and clearing them afterwards keeps one frame's entries out of
    // the next.
    YamlListReader reader{{"frames"},
                          [&](const YamlPiece& entry) {
                              frames.add(entry, [&](ModelFrame& frame, const YamlPiece& piece) {
                                  frame.readYaml(piece, walls, lights);
                              });
                              walls.clear();
                              lights.clear();
                          },
                          {{"walls", [&](const YamlPiece& entry) { walls.add(entry); }},
                           {"lights", [&](const YamlPiece& entry) { lights.add(entry); }}}};
    YamlListsRead read = parseYamlReadingLists(text, {reader});
    // Only the frames list has a reader, so readApart holds just index 0.
    frames.apart = read.readApart[0];
    readFrom(read.root, frames);
}

void Model::readFrom(const YAML::Node& node, RecordsApart<ModelFrame>& apartFrames) {
    // Reads into a copy that replaces the model only after the last read, so a YamlError leaves it
    // unchanged and the preview fields carry over.
    Model fresh = *this;
    fresh.tag = yamlString(node, "tag");
    fresh.killOnCollision = yamlBool(node, "kill on collision");
    fresh.listenForCollision = yamlBool(node, "listen for collision");
    fresh.runCode = yamlBool(node, "run code");
    fresh.code = yamlString(node, "code");
    fresh.animationSpeed = yamlUnsigned(node, "animation speed");
    fresh.playOnce = yamlBool(node, "play once");
    fresh.loop = yamlBool(node, "loop");
    fresh.startAtRandomFrame = yamlBool(node, "start at random frame");
    readYamlList(node, "frames", fresh.frames, apartFrames);
    *this = std::move(fresh);
}

void Model::writeBinary(ByteStream& out) const {
    // Version 3; fields in readBinary's order, with listen for collision after kill on collision.
    out.writeByte(3);
    out.writeString(tag);
    writeFlag(out, killOnCollision);
    writeFlag(out, listenForCollision);
    writeFlag(out, runCode);
    out.writeString(code);
    out.writeInt(int32_t(animationSpeed));
    writeFlag(out, playOnce);
    writeFlag(out, loop);
    writeFlag(out, startAtRandomFrame);
    writeRecordList(out, frames);
}

void Model::readBinary(ByteStream& in) {
    int version = readVersion(in, {2, 3});
    if (version < 0)
        return;
    Model fresh = *this; // version 2 keeps listen for collision
    fresh.tag = in.readString();
    fresh.killOnCollision = readFlag(in);
    if (version == 3)
        fresh.listenForCollision = readFlag(in);
    fresh.runCode = readFlag(in);
    fresh.code = in.readString();
    fresh.animationSpeed = uint32_t(in.readInt());
    fresh.playOnce = readFlag(in);
    fresh.loop = readFlag(in);
    fresh.startAtRandomFrame = readFlag(in);
    readRecordList(in, fresh.frames, ModelFrame::minBinarySize);
    // Any stream failure discards the copy, leaving the model and its preview state as they were.
    if (!in.failed())
        *this = fresh;
}

} // namespace morlin
