// What the world functions of the script interface share with the play
// state: the global numbers and the line pen. The functions themselves
// (script_world_api.cpp) are the runtime's table ScriptRuntime::worldFunctions:
// the C functions through which level and model code reads and changes
// actors, levels, receivers and zones, builds actor pictures line by line
// and plays sound, each a thin wrapper.
#pragma once
#include <cstdint>

class ScriptHost;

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
