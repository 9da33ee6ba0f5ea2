// Event zones (trigger rectangles with code) and receivers (numbered arrival
// points), placed in a level. Running a zone's code belongs to the script
// runtime; these are the records and their stored forms.
#pragma once
#include <cstdint>
#include <string>

#include <yaml-cpp/yaml.h>

#include "bx_bytestream.h"
#include "bx_types.h"
#include "yaml_writer.h"

class YamlPiece;

namespace morlin {

class EventZone {
public:
    std::string tag;                         // part of the zone's script names, so a valid Lua name fragment
    bool enabled = true;
    bxRectangle bounds;                      // x, y, width, height
    std::string code = "-- Event Code";

    static constexpr long minBinarySize = 26; // empty tag and code

    EventZone();                             // a randomTag(20) tag

    bool contains(float px, float py) const; // strictly inside; the edges are outside

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);   // throws YamlError; unchanged then
    void readYaml(const YamlPiece& node);    // the same from an entry read while its text is parsed
    void writeBinary(ByteStream& out) const; // version 1
    void readBinary(ByteStream& in);         // version 1; the first "-" of the tag becomes "_"

private:
    template <class Node>
    void readFrom(const Node& node);         // both readYaml
};

class Receiver {
public:
    int32_t tag = 1;                         // the receiver's number
    Vec2 pos;

    static constexpr long binarySize = 13;

    Receiver() = default;
    Receiver(int32_t number, const Vec2& position);

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);   // throws YamlError; unchanged then
    void readYaml(const YamlPiece& node);    // the same from an entry read while its text is parsed
    void writeBinary(ByteStream& out) const; // version 1
    void readBinary(ByteStream& in);         // version 1

private:
    template <class Node>
    void readFrom(const Node& node);         // both readYaml
};

} // namespace morlin
