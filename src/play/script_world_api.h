// The world functions of the script interface: the C functions through
// which level and model code reads and changes actors, levels, receivers and
// zones, builds actor pictures line by line and plays sound. Each is a thin
// wrapper registered from one table; the runtime's setup registers them.
#pragma once
#include <cstdint>
#include <vector>

#include "script_api_support.h"

// The world functions in registration order, `time` to `set_line_type`.
const std::vector<ScriptFunction>& worldScriptFunctions();
void registerWorldFunctions(ScriptHost& host);

// The global numbers scripts use: "MIX_MAX_VOLUME", the mixer's full volume
// (128). The play state defines them after its own functions.
void defineScriptConstants(ScriptHost& host);

// The colour and type that `add_line` gives its walls. Program-wide: set by
// `set_line_color` and `set_line_type`, zero at program start and kept from
// one level start to the next.
struct ScriptLinePen {
    uint8_t color[4] = {0, 0, 0, 0};  // r, g, b, a
    int type = 0;
};
ScriptLinePen& scriptLinePen();
