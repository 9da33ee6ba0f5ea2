// Actors: linking, animation, drawing and stored forms.
#include "actor.h"

#include <climits>

#include "binary_io.h"
#include "bx_clock.h"
#include "bx_math.h"
#include "bx_text.h"
#include "yaml_read.h"

namespace morlin {

Actor::Actor() : stepTime(ticks()) {}

Actor::Actor(std::vector<Model>& models, const std::string& modelTag_) : Actor() {
    modelTag = modelTag_;
    link(models);
}

void Actor::link(std::vector<Model>& models) {
    catalogModels = &models;
    loopCount = 0;
    // A reference kept from an earlier link could point into a sequence that
    // has changed since, so an actor whose model is gone is left without one.
    model = nullptr;
    for (Model& candidate : models) {
        if (candidate.tag == modelTag) {
            model = &candidate; // the last model with the tag wins
            runCode = candidate.runCode;
        }
    }
    resetAnimation();
}

void Actor::resetAnimation() {
    loopCount = 0;
    if (model && model->startAtRandomFrame) {
        currentFrame = randomInt(0, int(model->frames.size()));
        stepTime += uint32_t(randomInt(0, int(model->animationSpeed > INT_MAX ? INT_MAX : model->animationSpeed)));
    } else {
        currentFrame = 0;
    }
}

void Actor::newTag() { tag = randomTag(20); }

void Actor::tick(uint32_t now) {
    frameChanged = false;
    position.x += velocity.x;
    position.y += velocity.y;
    if (paused || !model || model->frames.empty())
        return;
    if (now - stepTime <= model->animationSpeed)
        return;
    int32_t count = int32_t(model->frames.size());
    currentFrame += 1;
    frameChanged = true;
    if (currentFrame >= count) {
        if (model->loop) {
            currentFrame = 0;
            loopCount += 1;
        } else {
            // A finished animation stays on its last frame and reports no more changes.
            currentFrame = count - 1;
            loopCount = 1;
            frameChanged = false;
        }
    }
    stepTime = now;
}

ModelFrame* Actor::displayedFrame() {
    if (useOwnFrame)
        return &ownFrame;
    if (!model || model->frames.empty())
        return nullptr;
    if (currentFrame < 0 || size_t(currentFrame) >= model->frames.size())
        currentFrame = 0; // frames were deleted since the index was set
    return &model->frames[size_t(currentFrame)];
}

void Actor::draw() {
    if (ModelFrame* frame = displayedFrame())
        frame->drawAt(position, rotation);
}

void Actor::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("tag").text(tag);
    out.key("model tag").text(modelTag);
    out.key("pos").floats({position.x, position.y});
    out.key("rot").number(rotation);
    out.endMap();
}

template <class Node>
void Actor::readFrom(const Node& node) {
    Actor fresh = *this;
    fresh.tag = yamlString(node, "tag");
    fresh.modelTag = yamlString(node, "model tag");
    float pos[2];
    yamlCoordinates(node, "pos", pos, 2);
    fresh.position = Vec2(pos[0], pos[1]);
    fresh.rotation = yamlFloat(node, "rot");
    *this = fresh;
}

void Actor::readYaml(const YAML::Node& node) { readFrom(node); }
void Actor::readYaml(const YamlPiece& node) { readFrom(node); }

void Actor::writeBinary(ByteStream& out) const {
    out.writeByte(2);
    out.writeString(tag);
    out.writeString(modelTag);
    writeFloats(out, {position.x, position.y, rotation});
}

void Actor::readBinary(ByteStream& in) {
    int version = readVersion(in, {1, 2});
    if (version < 0)
        return;
    Actor fresh = *this;
    fresh.tag = in.readString();
    fresh.modelTag = in.readString();
    float pos[2];
    readCoordinates(in, pos, 2);
    fresh.position = Vec2(pos[0], pos[1]);
    fresh.rotation = in.readFloat();
    if (version == 1)
        fresh.rotation = 0; // version 1 stored a value that was never a rotation
    if (in.failed())
        return;
    if (fresh.tag.empty())
        fresh.newTag();
    fresh.tag = firstHyphenToUnderscore(fresh.tag);
    fresh.modelTag = firstHyphenToUnderscore(fresh.modelTag);
    *this = fresh;
}

} // namespace morlin
