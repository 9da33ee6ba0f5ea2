// One cave: its switches, playfield, static walls and lights, and everything
// placed in it (actors, event zones, receivers, gravity points, lights, notes).
// The level file is the YAML form written here (one document, ".qzl").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "actor.h"
#include "bx_bytestream.h"
#include "bx_types.h"
#include "event_zone.h"
#include "model_frame.h"
#include "wall.h"
#include "yaml_writer.h"

class YamlError;
class YamlPiece;

namespace morlin {

// A text the level editor pins to a place in the level; play ignores it.
class LevelNote {
public:
    Vec2 pos;
    std::string text;

    static constexpr long minBinarySize = 12;

    void writeYaml(YamlWriter& out) const;   // "pos", "text" (a literal block)
    void readYaml(const YAML::Node& node);
    void readYaml(const YamlPiece& node);
    void writeBinary(ByteStream& out) const; // x, y, text
    void readBinary(ByteStream& in);

private:
    template <class Node>
    void readFrom(const Node& node);         // both readYaml
};

class Level {
public:
    std::string tag;
    std::string sourceFile;                  // the file this run read it from, if any; never stored
    bool gravity = false;
    bool friction = false;
    bool stationaryCamera = false;           // kept in the binary form only
    Vec2 areaTopLeft{0, 0};
    Vec2 areaBottomRight{639, 479};          // the playfield's extent (width, height) from areaTopLeft
    ModelFrame frame;
    std::vector<Actor> actors;
    std::vector<EventZone> events;
    std::vector<Receiver> receivers;
    std::vector<Vec2> gravPoints;
    std::vector<Light> lights;
    std::vector<LevelNote> notes;

    static constexpr long minBinarySize = 48; // version 1 with an empty tag and empty lists

    Level();                                 // a randomTag(20) tag, everything else empty or off

    void tick(uint32_t now);                 // the frame's colours, then every actor
    void draw();                             // the frame, then every actor
    Vec2 receiverPosition(int32_t number) const; // of the first receiver with the number; (0, 0) if none

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);   // throws YamlError; unchanged then; actors not linked
    // The same from the text of a level file, with the same result and errors
    // (syntax errors first), but with its lists (the frame's walls and lights,
    // actors, zones, receivers, gravity points, lights, notes) read while the
    // text is parsed instead of from yaml-cpp's node tree: the memory a load
    // takes then grows with the text by a few bytes a byte, not by seventy or more.
    void readYamlText(const std::string& text);
    void writeBinary(ByteStream& out) const; // version 3
    void readBinary(ByteStream& in);         // versions 1 (bare walls), 2 (no notes) and 3

private:
    struct ListsApart;
    // readYaml, with the lists marked apart in `apart` taken from there.
    void readYamlWith(const YAML::Node& node, ListsApart& apart);
};

} // namespace morlin
