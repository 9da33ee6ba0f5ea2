/*
 * Ties each property key to a Model flag through a table of member pointers, so toggling and the
 * info text share one list. applyPropertyKeys changes the model from the keys typed this frame.
 * propertyInfoLines reads the model back as text, with the speed line placed after the third flag
 * and the tag line last.
 */
#include "modeler_properties.h"

#include "bx_input.h"
#include "bx_text.h"

namespace morlin {

const char* const tagInfoLabel = "6->set model tag: ";

static const char* const speedInfoLabel = "3->'-' 4->'+' animation speed: ";
static const uint32_t speedStep = 5;

// A flag of the model with the key that toggles it and its info label.
struct FlagKey {
    int key;
    const char* label;
    // A pointer to a bool member, reached on a model with `.*`.
    bool Model::*flag;
};

// In drawing order; the speed line goes between the third and the fourth.
static const FlagKey flagKeys[] = {
    {'2', "2->solid: ", &Model::killOnCollision},
    {'#', "#->collision event: ", &Model::listenForCollision},
    {'@', "@->run code: ", &Model::runCode},
    {'5', "5->play once: ", &Model::playOnce},
    {'%', "%->start on random frame: ", &Model::startAtRandomFrame},
    {'$', "$->loop: ", &Model::loop},
};
static const size_t flagsBeforeSpeed = 3;

void applyPropertyKeys(Model& model) {
    for (const FlagKey& flag : flagKeys)
        if (keyTyped(flag.key))
            model.*flag.flag = !(model.*flag.flag);
    // The comparison comes before the subtraction, so the speed stops at 0: speed 3 becomes 0,
    // speed 12 becomes 7.
    if (keyTyped('3'))
        model.animationSpeed = model.animationSpeed > speedStep ? model.animationSpeed - speedStep : 0;
    if (keyTyped('4'))
        model.animationSpeed += speedStep;
}

std::vector<std::string> propertyInfoLines(const Model& model) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < sizeof flagKeys / sizeof flagKeys[0]; i++) {
        // With flagsBeforeSpeed at 3 the speed line comes fourth, right after the '@' line. The
        // value has to stay below the table's length, or the speed line is never added.
        if (i == flagsBeforeSpeed)
            lines.push_back(speedInfoLabel + std::to_string(model.animationSpeed));
        lines.push_back(flagKeys[i].label + boolToString(model.*flagKeys[i].flag));
    }
    lines.push_back(tagInfoLabel + model.tag);
    return lines;
}

} // namespace morlin
