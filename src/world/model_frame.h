// One still picture of walls and lights, drawn in a single call.
//
// Beside its walls the frame keeps a vertex array (4 floats a wall) and a
// colour array (the draw colour twice a wall) ready for OpenGL client arrays.
// Every operation here that changes the walls ends with a rebuild; code that
// edits `walls` in place calls refresh() afterwards.
#pragma once
#include <cstdint>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "bx_bytestream.h"
#include "bx_types.h"
#include "wall.h"
#include "yaml_writer.h"

namespace morlin {

class ModelFrame {
public:
    std::vector<Light> lights;        // not drawn by the frame itself
    bool coloursAdvanced = false;     // the walls' animation has stepped since the owner cleared this
    std::vector<Wall> walls;          // in drawing order
    std::vector<float> vertices;      // x1, y1, x2, y2 per wall, as of the last rebuild
    std::vector<uint8_t> colours;     // draw colour r, g, b, a twice per wall, as of the last rebuild
    int32_t cachedWallCount = 0;      // walls at the last rebuild
    // Taken afresh from a program-wide counter by every rebuild, but not by
    // the colour animation, so that an index over the walls' positions (the
    // play state's crash grid) can tell cheaply whether they may have moved.
    // Equal stamps mean equal positions as long as in-place edits end with
    // refresh(), as they must.
    uint64_t geometryStamp = 0;

    static constexpr long minBinarySize = 5; // version and wall count

    void rebuild();                   // the arrays from the walls, with a new geometry stamp
    void refresh();                   // rebuild, after walls were edited in place
    void addWall(const Wall& wall);
    void scale(float factor);         // about the origin
    void rotate(float radians);       // about the origin
    void advanceColours();            // one animation step of every wall, then rebuild

    // Steps the colours if nobody has yet in this tick and repairs stale arrays;
    // false when there is nothing to draw. draw() runs this first.
    bool prepareDraw();
    void draw();                      // the walls as GL_LINES at the current transformation
    void drawAt(const Vec2& position, float degrees);

    void writeYaml(YamlWriter& out) const;   // a map: "walls", "lights"
    void readYaml(const YAML::Node& node);   // throws YamlError; unchanged then
    // The same with the walls and lights read apart where those say so (see
    // Level::readYamlText), and from an entry of a model's frames read apart.
    void readYaml(const YAML::Node& node, RecordsApart<Wall>& apartWalls, RecordsApart<Light>& apartLights);
    void readYaml(const YamlPiece& node, RecordsApart<Wall>& apartWalls, RecordsApart<Light>& apartLights);
    void writeBinary(ByteStream& out) const; // version 2
    void readBinary(ByteStream& in);         // versions 1 (walls only) and 2

private:
    void rebuildArrays();             // rebuild without a new stamp (positions unchanged)
    template <class Node>
    void readFrom(const Node& node, RecordsApart<Wall>& apartWalls, RecordsApart<Light>& apartLights);
};

} // namespace morlin
