// The model's flags and animation speed as the modeler's number keys change
// them, and the info lines that show them.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace morlin {

// Applies every property key typed this frame: '2', '#', '@', '5', '%' and
// '$' toggle a flag, '3' and '4' step the animation speed by 5 (never below 0).
void applyPropertyKeys(Model& model);

// The info lines with their values, in the order they are drawn: the flags
// and the speed (one line each, 15 pixels apart), then the tag line.
std::vector<std::string> propertyInfoLines(const Model& model);

extern const char* const tagInfoLabel; // "6->set model tag: "

} // namespace morlin
