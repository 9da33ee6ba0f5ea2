// Levels: their tick, drawing, receiver lookup and stored forms.
#include "level.h"

#include <utility>

#include "binary_io.h"
#include "bx_text.h"
#include "yaml_read.h"

namespace morlin {

void LevelNote::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("pos").floats({pos.x, pos.y});
    out.key("text").literal(text);
    out.endMap();
}

// Both keys are read into locals before either field changes, so a YamlError from either read
// leaves the note's place and text as they were.
template <class Node>
void LevelNote::readFrom(const Node& node) {
    float xy[2];
    yamlCoordinates(node, "pos", xy, 2);
    std::string read = yamlString(node, "text");
    pos = Vec2(xy[0], xy[1]);
    text = read;
}

void LevelNote::readYaml(const YAML::Node& node) { readFrom(node); }
void LevelNote::readYaml(const YamlPiece& node) { readFrom(node); }

void LevelNote::writeBinary(ByteStream& out) const {
    writeFloats(out, {pos.x, pos.y});
    out.writeString(text);
}

// The note changes only if the stream reports no failure after both reads, so a truncated record
// leaves it as it was.
void LevelNote::readBinary(ByteStream& in) {
    float xy[2];
    readCoordinates(in, xy, 2);
    std::string read = in.readString();
    if (in.failed())
        return;
    pos = Vec2(xy[0], xy[1]);
    text = read;
}

Level::Level() : tag(randomTag(20)) {}

// advanceColours marks the frame's colours as stepped, so the frame's own prepareDraw during
// draw() does not step them a second time while that mark stands.
void Level::tick(uint32_t now) {
    frame.advanceColours();
    for (Actor& actor : actors)
        actor.tick(now);
}

void Level::draw() {
    frame.draw();
    for (Actor& actor : actors)
        actor.draw();
}

Vec2 Level::receiverPosition(int32_t number) const {
    for (const Receiver& receiver : receivers)
        if (receiver.tag == number)
            return receiver.pos;
    return Vec2(0, 0);
}

// Keys go out in the order readYamlWith reads them; stationary camera is written too, but reading
// the text back sets it to false.
void Level::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("tag").text(tag);
    out.key("gravity").boolean(gravity);
    out.key("friction").boolean(friction);
    out.key("stationary camera").boolean(stationaryCamera);
    out.key("area top left").floats({areaTopLeft.x, areaTopLeft.y});
    out.key("area bottom right").floats({areaBottomRight.x, areaBottomRight.y});
    out.key("frame");
    frame.writeYaml(out);
    writeYamlList(out, "actors", actors);
    writeYamlList(out, "events", events);
    writeYamlList(out, "receivers", receivers);
    // Gravity points have no record type, so each is a bare [x, y] sequence, the form both
    // readGravPoint and the node-tree path in readYamlWith expect.
    out.key("grav points").beginSeq();
    for (const Vec2& point : gravPoints)
        out.floats({point.x, point.y});
    out.endSeq();
    writeYamlList(out, "lights", lights);
    writeYamlList(out, "notes", notes);
    out.endMap();
}

// The lists of a level that loads read while its text is parsed.
struct Level::ListsApart {
    // A member with its apart flag set holds its list's entries, or the error met in one,
    // collected during parsing; any other member's list is read from the node tree.
    RecordsApart<Wall> walls;
    RecordsApart<Light> frameLights;
    RecordsApart<Actor> actors;
    RecordsApart<EventZone> events;
    RecordsApart<Receiver> receivers;
    RecordsApart<Vec2> gravPoints;
    RecordsApart<Light> lights;
    RecordsApart<LevelNote> notes;
};

void Level::readYaml(const YAML::Node& node) {
    ListsApart none;
    readYamlWith(node, none);
}

// A gravity point: an [x, y] entry.
static void readGravPoint(Vec2& point, const YamlPiece& entry) {
    float xy[2];
    yamlCoordinates(entry, xy, 2);
    point = Vec2(xy[0], xy[1]);
}

void Level::readYamlText(const std::string& text) {
    ListsApart apart;
    auto into = [](auto& records) { return [&records](const YamlPiece& entry) { records.add(entry); }; };
    // Each reader names a key path, such as frame then walls, and a callback that stores each
    // entry of that list as the parser meets it.
    std::vector<YamlListReader> lists = {
        {{"frame", "walls"}, into(apart.walls), {}},
        {{"frame", "lights"}, into(apart.frameLights), {}},
        {{"actors"}, into(apart.actors), {}},
        {{"events"}, into(apart.events), {}},
        {{"receivers"}, into(apart.receivers), {}},
        {{"grav points"}, [&apart](const YamlPiece& entry) { apart.gravPoints.add(entry, readGravPoint); }, {}},
        {{"lights"}, into(apart.lights), {}},
        {{"notes"}, into(apart.notes), {}},
    };
    YamlListsRead read = parseYamlReadingLists(text, lists);
    // readApart[i] answers for lists[i], so these indices must follow the order of the readers
    // above.
    apart.walls.apart = read.readApart[0];
    apart.frameLights.apart = read.readApart[1];
    apart.actors.apart = read.readApart[2];
    apart.events.apart = read.readApart[3];
    apart.receivers.apart = read.readApart[4];
    apart.gravPoints.apart = read.readApart[5];
    apart.lights.apart = read.readApart[6];
    apart.notes.apart = read.readApart[7];
    readYamlWith(read.root, apart);
}

void Level::readYamlWith(const YAML::Node& node, ListsApart& apart) {
    // Reads into a copy that replaces this level only after the last read, so a YamlError thrown
    // anywhere leaves it unchanged.
    Level fresh = *this;
    fresh.stationaryCamera = false; // never read from level files, which need not carry it
    fresh.tag = yamlString(node, "tag");
    fresh.gravity = yamlBool(node, "gravity");
    fresh.friction = yamlBool(node, "friction");
    float xy[2];
    yamlCoordinates(node, "area top left", xy, 2);
    fresh.areaTopLeft = Vec2(xy[0], xy[1]);
    yamlCoordinates(node, "area bottom right", xy, 2);
    fresh.areaBottomRight = Vec2(xy[0], xy[1]);
    fresh.frame.readYaml(requireKey(node, "frame"), apart.walls, apart.frameLights);
    readYamlList(node, "actors", fresh.actors, apart.actors);
    readYamlList(node, "events", fresh.events, apart.events);
    readYamlList(node, "receivers", fresh.receivers, apart.receivers);
    // Collected while parsing: the key must still be present as a list, and an error stored for
    // one of its entries is thrown here, after the keys above have passed.
    if (apart.gravPoints.apart) {
        requireList(node, "grav points");
        if (apart.gravPoints.error)
            throw *apart.gravPoints.error;
        fresh.gravPoints = std::move(apart.gravPoints.records);
    } else {
        YAML::Node points = requireList(node, "grav points");
        fresh.gravPoints.resize(listSize(points));
        for (size_t i = 0; i < fresh.gravPoints.size(); ++i) {
            yamlCoordinates(points[i], xy, 2);
            fresh.gravPoints[i] = Vec2(xy[0], xy[1]);
        }
    }
    readYamlList(node, "lights", fresh.lights, apart.lights);
    readYamlList(node, "notes", fresh.notes, apart.notes);
    *this = std::move(fresh); // complete: it replaces the record without a second copy
}

void Level::writeBinary(ByteStream& out) const {
    // Version 3; the field order must match readBinary, which reads the frame as a nested record
    // from version 2 and the notes only in version 3.
    out.writeByte(3);
    out.writeString(tag);
    writeFlag(out, gravity);
    writeFlag(out, friction);
    writeFlag(out, stationaryCamera);
    writeFloats(out, {areaTopLeft.x, areaTopLeft.y, areaBottomRight.x, areaBottomRight.y});
    frame.writeBinary(out);
    writeRecordList(out, actors);
    writeRecordList(out, events);
    writeRecordList(out, receivers);
    out.writeInt(int32_t(gravPoints.size()));
    for (const Vec2& point : gravPoints)
        writeFloats(out, {point.x, point.y});
    writeRecordList(out, lights);
    writeRecordList(out, notes);
}

void Level::readBinary(ByteStream& in) {
    // A version other than 1, 2 or 3 gives a negative result and leaves the level untouched.
    int version = readVersion(in, {1, 2, 3});
    if (version < 0)
        return;
    // The copy replaces this level only if the stream has not failed by the end; lists a version
    // lacks, such as the notes before version 3, keep the copy's values.
    Level fresh = *this;
    fresh.tag = in.readString();
    fresh.gravity = readFlag(in);
    fresh.friction = readFlag(in);
    fresh.stationaryCamera = readFlag(in);
    float area[4];
    readCoordinates(in, area, 4);
    fresh.areaTopLeft = Vec2(area[0], area[1]);
    fresh.areaBottomRight = Vec2(area[2], area[3]);
    if (version == 1) {
        // Version 1 stored bare walls; they replace the frame's walls, its lights stay.
        readRecordList(in, fresh.frame.walls, Wall::minBinarySize);
        fresh.frame.rebuild();
    } else {
        fresh.frame.readBinary(in);
    }
    readRecordList(in, fresh.actors, Actor::minBinarySize);
    readRecordList(in, fresh.events, EventZone::minBinarySize);
    readRecordList(in, fresh.receivers, Receiver::binarySize);
    int32_t pointCount = 0;
    fresh.gravPoints.clear();
    // 8 is each point's size in bytes, two floats; the loop also stops once the stream fails, so a
    // bad count cannot add points past the data.
    if (readCount(in, pointCount, 8)) {
        for (int32_t i = 0; i < pointCount && !in.failed(); ++i) {
            float xy[2];
            readCoordinates(in, xy, 2);
            fresh.gravPoints.push_back(Vec2(xy[0], xy[1]));
        }
    }
    readRecordList(in, fresh.lights, Light::binarySize);
    if (version == 3)
        readRecordList(in, fresh.notes, LevelNote::minBinarySize);
    if (in.failed())
        return;
    // Only the binary path passes the tag through firstHyphenToUnderscore; readYamlWith keeps the
    // tag as read.
    fresh.tag = firstHyphenToUnderscore(fresh.tag);
    *this = fresh;
}

} // namespace morlin
