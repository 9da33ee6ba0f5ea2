// Reading the world's records from yaml-cpp nodes.
//
// Every YAML reader of the world (walls, lights, frames, models, actors, event
// zones, receivers, levels) reports bad input the same way: it throws a
// YamlError carrying the 1-based line and column of the node at fault and a
// message naming the missing key or the value that does not convert:
//   "key not found: walls", "key not found: 2" (a missing sequence index),
//   "invalid scalar: abc", "not a sequence: frames".
// A loader prints it as "file:LINE:COLUMN: message". A reader that throws
// leaves its record unchanged: records are read into a copy that replaces the
// original only once it is complete.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

class YamlError : public std::runtime_error {
public:
    YamlError(int line, int column, const std::string& message);
    int line;              // 1-based; 0 when the position is unknown
    int column;            // 1-based; 0 when the position is unknown
    std::string message;   // what is wrong, without the position
};

YAML::Node parseYaml(const std::string& text);                         // YAML::Load; syntax errors as YamlError
YamlError yamlErrorAt(const YAML::Node& node, const std::string& message); // an error at the node's position

YAML::Node requireKey(const YAML::Node& map, const std::string& key);  // map[key], which must exist
YAML::Node requireList(const YAML::Node& map, const std::string& key); // map[key], a sequence (null counts as empty)
size_t listSize(const YAML::Node& list);                               // entries of a node from requireList

std::string yamlString(const YAML::Node& node);                        // a scalar as text
int yamlInt(const YAML::Node& node);
uint32_t yamlUnsigned(const YAML::Node& node);
bool yamlBool(const YAML::Node& node);                                 // every form yaml-cpp takes as a boolean
float yamlFloat(const YAML::Node& node);
void yamlFloats(const YAML::Node& seq, float* out, size_t count);      // elements 0 .. count-1; more are ignored
// The same for coordinates (positions, bounds, areas): NaN and the
// infinities convert but are refused, "not a finite number: .nan", at the
// element's position, since no place in a level can be drawn or flown there.
void yamlCoordinates(const YAML::Node& seq, float* out, size_t count);

// The same, for the value of a required key of a map.
std::string yamlString(const YAML::Node& map, const std::string& key);
int yamlInt(const YAML::Node& map, const std::string& key);
uint32_t yamlUnsigned(const YAML::Node& map, const std::string& key);
bool yamlBool(const YAML::Node& map, const std::string& key);
float yamlFloat(const YAML::Node& map, const std::string& key);
void yamlFloats(const YAML::Node& map, const std::string& key, float* out, size_t count);
void yamlCoordinates(const YAML::Node& map, const std::string& key, float* out, size_t count);

// Reads the sequence under `key` into `out`: resized to its length, entry i
// read with out[i].readYaml(entry).
template <class T>
void readYamlList(const YAML::Node& map, const std::string& key, std::vector<T>& out) {
    YAML::Node list = requireList(map, key);
    size_t count = listSize(list);
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        out[i].readYaml(list[i]);
}

// A small YAML value built from parser events: one entry of a list read while
// its text is parsed (parseYamlReadingList), without the whole document's
// node tree. It answers the questions the readers above ask of a YAML::Node
// as yaml-cpp's node of the same text does, positions included, so a record
// reads from either with the same result and the same errors.
class YamlPiece {
public:
    enum class Kind { Undefined, Null, Scalar, Sequence, Map };
    Kind kind = Kind::Undefined;                // Undefined: what a lookup that finds nothing gives
    YAML::Mark mark = YAML::Mark::null_mark();
    std::string scalar;                         // a scalar's text
    std::vector<YamlPiece> keys;                // a map's keys, parallel to items
    std::vector<YamlPiece> items;               // a sequence's entries or a map's values

    bool IsDefined() const { return kind != Kind::Undefined; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    const std::string& Scalar() const { return scalar; }
    YAML::Mark Mark() const { return mark; }
    size_t size() const { return items.size(); }
    const YamlPiece& operator[](size_t index) const;       // a sequence's entry; undefined past its end
    const YamlPiece& operator[](const std::string& key) const; // the value of a map's first scalar key equal to key
};

YamlError yamlErrorAt(const YamlPiece& node, const std::string& message);
int yamlInt(const YamlPiece& map, const std::string& key);
void yamlFloats(const YamlPiece& map, const std::string& key, float* out, size_t count);
void yamlCoordinates(const YamlPiece& map, const std::string& key, float* out, size_t count);

// What parseYamlReadingList gives.
struct YamlListRead {
    YAML::Node root;                  // the document; the list is null in it when readApart
    bool readApart = false;           // the list's entries went to the reader instead of into root
    std::optional<YamlError> error;   // the first error the reader threw; later entries were not read
};

// Parses `text` as parseYaml does, syntax errors included, but reads the block
// sequence at `path` (keys of nested maps from the root, the first of equal
// keys as map[key] finds it) entry by entry: each goes to `readEntry` as a
// YamlPiece while the text is parsed, and none is kept as a node. That list
// is what makes a large level large, and yaml-cpp's nodes take about 70 bytes
// for each byte of text. Documents where this cannot be done exactly (no such
// block sequence, anchors or aliases, an explicit "?" key after the list, a
// byte order mark) come back whole with readApart false, their list unread.
YamlListRead parseYamlReadingList(const std::string& text, const std::vector<std::string>& path,
                                  const std::function<void(const YamlPiece&)>& readEntry);
