// Helpers for making models: a new model with its flags, its frames drawn by
// a function of the frame number, and its Lua code from the four hooks.
#pragma once
#include <functional>
#include <string>

#include "geometry.h"
#include "world_catalog.h"

namespace worldgen {

struct ModelFlags {
    bool kill = false;             // touching it crashes the ship
    bool listen = false;           // touching it runs its collision hook
    bool playOnce = false;         // removed once its animation has run
    bool loop = true;
    bool randomStart = false;
    uint32_t speed = 120;          // milliseconds a frame
};

// The body of the model's table: the four hooks, each a function of `this`.
std::string hooks(const std::string& init, const std::string& update, const std::string& frame = "",
                  const std::string& collision = "");

// Appends a model with `frames` frames; draw(pen, i, t) draws frame i, with
// t = i / frames.
morlin::Model& addModel(morlin::WorldCatalog& world, const std::string& tag, const ModelFlags& flags, int frames,
                        const std::function<void(Pen&, int, float)>& draw, const std::string& code);

// What a gate switch writes over its level's switch_caption when touched.
extern const char* const GATE_OPEN_CAPTION;

void addCoreModels(morlin::WorldCatalog& world);     // the six the program spawns
void addPlayModels(morlin::WorldCatalog& world);     // fuel, beacons, doors, portals, captions
void addHazardModels(morlin::WorldCatalog& world);   // things that kill
void addDecorModels(morlin::WorldCatalog& world);    // harmless things that move and glow

} // namespace worldgen
