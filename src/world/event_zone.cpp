// Event zones and receivers: the point-in-zone test and their stored forms.
#include "event_zone.h"

#include "binary_io.h"
#include "bx_text.h"
#include "yaml_read.h"

namespace morlin {

// Each new zone gets a random 20-character tag.
EventZone::EventZone() : tag(randomTag(20)) {}

bool EventZone::contains(float px, float py) const {
    // All comparisons are strict. With x = 0 and w = 10, px = 10 is outside and 9.9 is inside.
    return px > bounds.x && py > bounds.y && px < bounds.x + bounds.w && py < bounds.y + bounds.h;
}

void EventZone::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("tag").text(tag);
    out.key("enabled").boolean(enabled);
    out.key("code").literal(code);
    out.key("bounds").floats({bounds.x, bounds.y, bounds.w, bounds.h});
    out.endMap();
}

template <class Node>
void EventZone::readFrom(const Node& node) {
    // Reads into a copy and assigns it at the end. If a read throws, the assignment is never
    // reached and the zone stays as it was.
    EventZone fresh = *this;
    fresh.tag = yamlString(node, "tag");
    fresh.enabled = yamlBool(node, "enabled");
    fresh.code = yamlString(node, "code");
    float box[4];
    yamlCoordinates(node, "bounds", box, 4);
    fresh.bounds = bxRectangle(box[0], box[1], box[2], box[3]);
    *this = fresh;
}

void EventZone::readYaml(const YAML::Node& node) { readFrom(node); }
void EventZone::readYaml(const YamlPiece& node) { readFrom(node); }

void EventZone::writeBinary(ByteStream& out) const {
    // Version byte 1, the only one readBinary accepts.
    out.writeByte(1);
    out.writeString(tag);
    writeFlag(out, enabled);
    out.writeString(code);
    writeFloats(out, {bounds.x, bounds.y, bounds.w, bounds.h});
}

void EventZone::readBinary(ByteStream& in) {
    // An unknown version fails the stream and leaves the zone untouched.
    if (readVersion(in, {1}) < 0)
        return;
    EventZone fresh = *this;
    // Tags with a hyphen get their first hyphen replaced, so the tag stays a valid script name
    // fragment.
    fresh.tag = firstHyphenToUnderscore(in.readString());
    fresh.enabled = readFlag(in);
    fresh.code = in.readString();
    float box[4];
    readCoordinates(in, box, 4);
    fresh.bounds = bxRectangle(box[0], box[1], box[2], box[3]);
    // The zone is replaced only when every field read without failing, including finite
    // coordinates.
    if (!in.failed())
        *this = fresh;
}

Receiver::Receiver(int32_t number, const Vec2& position) : tag(number), pos(position) {}

void Receiver::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("tag").integer(tag);
    out.key("pos").floats({pos.x, pos.y});
    out.endMap();
}

template <class Node>
void Receiver::readFrom(const Node& node) {
    // Both values are read before the receiver is rebuilt, so a throw from either leaves it
    // unchanged.
    int number = yamlInt(node, "tag");
    float xy[2];
    yamlCoordinates(node, "pos", xy, 2);
    *this = Receiver(number, Vec2(xy[0], xy[1]));
}

void Receiver::readYaml(const YAML::Node& node) { readFrom(node); }
void Receiver::readYaml(const YamlPiece& node) { readFrom(node); }

void Receiver::writeBinary(ByteStream& out) const {
    out.writeByte(1);
    out.writeInt(tag);
    writeFloats(out, {pos.x, pos.y});
}

void Receiver::readBinary(ByteStream& in) {
    if (readVersion(in, {1}) < 0)
        return;
    // The number and the position are read into locals; the receiver changes only after all of
    // them succeed.
    int32_t number = in.readInt();
    float xy[2];
    readCoordinates(in, xy, 2);
    if (!in.failed())
        *this = Receiver(number, Vec2(xy[0], xy[1]));
}

} // namespace morlin
