// The play functions of the script interface: the C functions through which
// level and model code steers the ship, the camera, the colours, teleports
// and checkpoints. They act on the one play state; the play state registers
// them right after the runtime's world functions.
#pragma once
#include <vector>

#include "script_api_support.h"

// The play functions in registration order, `fade_to_menu` to `checkpoint_check`.
const std::vector<ScriptFunction>& playScriptFunctions();
void registerPlayFunctions(ScriptHost& host);
