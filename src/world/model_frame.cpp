// Model frames: their draw arrays, drawing and stored forms.
#include "model_frame.h"

#include <GL/gl.h>

#include <atomic>
#include <utility>

#include "binary_io.h"
#include "yaml_read.h"

namespace morlin {

// Stamps are never reused, so a copied frame shares its stamp only with
// frames holding the same positions.
static std::atomic<uint64_t> lastGeometryStamp{0};

void ModelFrame::rebuild() {
    // Pre-increment on the shared atomic gives each rebuild a stamp no other rebuild gets,
    // starting from 1.
    geometryStamp = ++lastGeometryStamp;
    rebuildArrays();
}

void ModelFrame::rebuildArrays() {
    // Each wall becomes one GL_LINES segment: 4 floats at i*4, and its 4-byte draw colour for both
    // ends at i*8. Three walls give 12 floats and 24 colour bytes, and wall 1's second-end colour
    // starts at 12.
    size_t count = walls.size();
    cachedWallCount = int32_t(count);
    if (count == 0)
        return; // never drawn, so the arrays may keep their old contents
    vertices.resize(count * 4);
    colours.resize(count * 8);
    for (size_t i = 0; i < count; ++i) {
        const Wall& wall = walls[i];
        float* v = &vertices[i * 4];
        v[0] = wall.x;
        v[1] = wall.y;
        v[2] = wall.z;
        v[3] = wall.w;
        for (size_t end = 0; end < 2; ++end)
            for (size_t c = 0; c < 4; ++c)
                colours[i * 8 + end * 4 + c] = wall.drawColor[c];
    }
}

void ModelFrame::refresh() { rebuild(); }

void ModelFrame::addWall(const Wall& wall) {
    walls.push_back(wall);
    rebuild();
}

void ModelFrame::scale(float factor) {
    for (Wall& wall : walls) {
        wall.x *= factor;
        wall.y *= factor;
        wall.z *= factor;
        wall.w *= factor;
    }
    rebuild();
}

void ModelFrame::rotate(float radians) {
    for (Wall& wall : walls)
        wall.rotate(radians);
    rebuild();
}

void ModelFrame::advanceColours() {
    coloursAdvanced = true;
    for (Wall& wall : walls)
        wall.animate();
    rebuildArrays(); // colours only: the positions keep their stamp
}

bool ModelFrame::prepareDraw() {
    // A frame whose last rebuild saw no walls draws nothing here, even if walls were pushed since,
    // until refresh() or another rebuild.
    if (cachedWallCount == 0)
        return false;
    if (!coloursAdvanced)
        advanceColours();
    // When the colours stepped just above, rebuildArrays already matched the count to the walls,
    // so this rebuild only fires when they were stepped earlier in the tick.
    if (size_t(cachedWallCount) != walls.size())
        rebuild();
    return cachedWallCount > 0;
}

void ModelFrame::draw() {
    if (!prepareDraw())
        return;
    // The pointers refer into the vectors, so nothing may resize them before glDrawArrays, which
    // draws two vertices per wall.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
    glDrawArrays(GL_LINES, 0, GLsizei(cachedWallCount) * 2);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ModelFrame::drawAt(const Vec2& position, float degrees) {
    // Translate then rotate turns the frame about its own origin before placing it at position;
    // the push and pop keep the caller's matrix.
    glPushMatrix();
    glTranslatef(position.x, position.y, 0);
    glRotatef(degrees, 0, 0, 1);
    draw();
    glPopMatrix();
}

void ModelFrame::writeYaml(YamlWriter& out) const {
    out.beginMap();
    writeYamlList(out, "walls", walls);
    writeYamlList(out, "lights", lights);
    out.endMap();
}

template <class Node>
void ModelFrame::readFrom(const Node& node, RecordsApart<Wall>& apartWalls, RecordsApart<Light>& apartLights) {
    // Both lists are read into copies, so a YamlError from either leaves the frame and its arrays
    // unchanged.
    std::vector<Wall> readWalls = walls;
    readYamlList(node, "walls", readWalls, apartWalls);
    std::vector<Light> readLights = lights;
    readYamlList(node, "lights", readLights, apartLights);
    // complete: nothing below throws a YamlError
    walls = std::move(readWalls);
    lights = std::move(readLights);
    rebuild();
}

void ModelFrame::readYaml(const YAML::Node& node) {
    RecordsApart<Wall> noWalls;
    RecordsApart<Light> noLights;
    readFrom(node, noWalls, noLights);
}

void ModelFrame::readYaml(const YAML::Node& node, RecordsApart<Wall>& apartWalls, RecordsApart<Light>& apartLights) {
    readFrom(node, apartWalls, apartLights);
}

void ModelFrame::readYaml(const YamlPiece& node, RecordsApart<Wall>& apartWalls, RecordsApart<Light>& apartLights) {
    readFrom(node, apartWalls, apartLights);
}

void ModelFrame::writeBinary(ByteStream& out) const {
    out.writeByte(2);
    writeRecordList(out, walls);
    writeRecordList(out, lights);
}

void ModelFrame::readBinary(ByteStream& in) {
    // There is no early return here: a version outside 1 and 2 reads no list, and rebuild below
    // still runs, giving a new stamp even when nothing changed.
    int version = readVersion(in, {1, 2});
    ModelFrame fresh = *this; // version 1 keeps the lights the frame had
    if (version >= 1)
        readRecordList(in, fresh.walls, Wall::minBinarySize);
    if (version == 2)
        readRecordList(in, fresh.lights, Light::binarySize);
    if (!in.failed())
        *this = fresh;
    rebuild();
}

} // namespace morlin
