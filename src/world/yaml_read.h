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

// YAML::Load; syntax errors, aliases and more values than yamlNodeBudget as YamlError.
YAML::Node parseYaml(const std::string& text);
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
const YamlPiece& requireKey(const YamlPiece& map, const std::string& key);
std::string yamlString(const YamlPiece& map, const std::string& key);
int yamlInt(const YamlPiece& map, const std::string& key);
uint32_t yamlUnsigned(const YamlPiece& map, const std::string& key);
bool yamlBool(const YamlPiece& map, const std::string& key);
float yamlFloat(const YamlPiece& map, const std::string& key);
void yamlFloats(const YamlPiece& map, const std::string& key, float* out, size_t count);
void yamlCoordinates(const YamlPiece& seq, float* out, size_t count);
void yamlCoordinates(const YamlPiece& map, const std::string& key, float* out, size_t count);

// The records of one list read while its text is parsed (see
// parseYamlReadingLists): each entry is read into a record as soon as it is
// complete, and none is kept as a node.
template <class T>
class RecordsApart {
public:
    std::vector<T> records;
    std::optional<YamlError> error;  // the first entry's error; later entries are not read
    bool apart = false;              // the list was left out of the node tree, so these records stand for it

    // Reads an entry into a new record with read(record, entry), until the first error.
    template <class Read>
    void add(const YamlPiece& entry, Read read) {
        if (error)
            return;
        try {
            T record;
            read(record, entry);
            records.push_back(std::move(record));
        } catch (const YamlError& e) {
            error = e;
        }
    }
    void add(const YamlPiece& entry) {
        add(entry, [](T& record, const YamlPiece& piece) { record.readYaml(piece); });
    }
    void clear() {
        records = std::vector<T>();
        error.reset();
    }
};

// The list under `key`, read as readYamlList does, where the list may have
// been read apart: then the key is still required (its value is null in the
// tree), and the records read apart, or their error, take the entries' place.
template <class T>
void readYamlList(const YAML::Node& map, const std::string& key, std::vector<T>& out, RecordsApart<T>& apart) {
    if (!apart.apart)
        return readYamlList(map, key, out);
    requireList(map, key);
    if (apart.error)
        throw *apart.error;
    out = std::move(apart.records);
}

// The same inside an entry read apart, whose lists named in the reader's
// entryLists were read apart whenever they were sequences (and are left empty
// in the entry).
template <class T>
void readYamlList(const YamlPiece& map, const std::string& key, std::vector<T>& out, RecordsApart<T>& apart) {
    const YamlPiece& list = requireKey(map, key);
    if (!list.IsSequence() && !list.IsNull())
        throw yamlErrorAt(list, "not a sequence: " + key);
    if (apart.error)
        throw *apart.error;
    out = std::move(apart.records);
}

// One list for parseYamlReadingLists to read while the text is parsed.
struct YamlListReader {
    std::vector<std::string> path;                    // keys of nested maps from the root
    std::function<void(const YamlPiece&)> readEntry;  // gets each entry once it is complete
    // Lists inside each entry (values of the entry's first key of that name)
    // whose own entries go to their reader one by one, before the entry they
    // lie in, instead of into it: a model's frames hold its walls.
    std::vector<std::pair<std::string, std::function<void(const YamlPiece&)>>> entryLists;
};

// What parseYamlReadingLists gives.
struct YamlListsRead {
    YAML::Node root;                  // the document; each list read apart is null in it
    std::vector<bool> readApart;      // per list: its entries went to its reader instead of into root
};

// parseYamlReadingList for several lists, none of them inside another. A
// list not in block style stays in root, as a node; a document where a block
// list cannot be taken out exactly (see above) comes back whole, with no list
// read apart, and what the readers got stands for nothing.
//
// The values held at once as nodes, and those of any one entry being read,
// are bounded by the text's size: more than yamlNodeBudget(text.size()) is
// refused with a YamlError at the first value past it, before they are built.
YamlListsRead parseYamlReadingLists(const std::string& text, const std::vector<YamlListReader>& lists);
size_t yamlNodeBudget(size_t textBytes);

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
