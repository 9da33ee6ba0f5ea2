// Required keys and checked conversions on yaml-cpp nodes, failing with YamlError.
#include "yaml_read.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/parser.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <istream>
#include <streambuf>

namespace {

// "line L, column C: message", or the message alone when the position is unknown.
std::string describe(int line, int column, const std::string& message) {
    if (line <= 0)
        return message;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// Whether `text` is a plain decimal number: an optional "-", digits, and
// for floats an optional fraction and exponent. Integers with a leading zero
// are left out, since yaml-cpp reads those as octal.
bool plainDecimal(const std::string& text, bool isFloat) {
    size_t i = 0, n = text.size();
    if (i < n && text[i] == '-')
        ++i;
    size_t digits = i;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits)
        return false;
    if (!isFloat)
        return i == n && (text[digits] != '0' || i == digits + 1);
    if (i < n && text[i] == '.') {
        size_t fraction = ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == fraction)
            return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponent = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == exponent)
            return false;
    }
    return i == n;
}

// yaml-cpp converts numbers through a string stream, which costs more than
// parsing the whole document. Plain decimals (all our writer emits) are
// converted here instead, to the same correctly rounded value; anything
// else, and any value near or beyond the type's range, goes to yaml-cpp, so
// its answers and its errors stay exactly as they were.
bool fastConvert(const std::string& text, int& out) {
    if (!plainDecimal(text, false))
        return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool fastConvert(const std::string& text, float& out) {
    if (!plainDecimal(text, true))
        return false;
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    // Underflow is where the stream and from_chars may part: leave it to yaml-cpp.
    if (value == 0 ? text.find_first_of("123456789") != std::string::npos : std::fabs(value) < FLT_MIN)
        return false;
    out = value;
    return true;
}

template <class T>
bool fastConvert(const std::string&, T&) {
    return false;
}

// yaml-cpp's conversion of a scalar, which depends on its text alone.
template <class T>
T yamlCppValue(const YAML::Node& node) {
    return node.as<T>();
}

template <class T>
T yamlCppValue(const YamlPiece& node) {
    return YAML::Node(node.Scalar()).as<T>();
}

// The readers' checks, written once for yaml-cpp's nodes and for pieces.

template <class Node>
YamlError errorAt(const Node& node, const std::string& message) {
    YAML::Mark mark = node.IsDefined() ? node.Mark() : YAML::Mark::null_mark();
    if (mark.is_null())
        return YamlError(0, 0, message);
    return YamlError(mark.line + 1, mark.column + 1, message);
}

// Converts a scalar with yaml-cpp, turning its failure into "invalid scalar: VALUE".
template <class T, class Node>
T convert(const Node& node) {
    if (!node.IsScalar())
        throw errorAt(node, "invalid scalar");
    T value{};
    if (fastConvert(node.Scalar(), value))
        return value;
    try {
        return yamlCppValue<T>(node);
    } catch (const YAML::Exception&) {
        throw errorAt(node, "invalid scalar: " + node.Scalar());
    }
}

// map[key] (a YAML::Node, or a reference to a piece), which must exist.
template <class Node>
decltype(auto) keyOf(const Node& map, const std::string& key) {
    if (map.IsMap()) {
        decltype(auto) value = map[key];
        if (value.IsDefined())
            return value;
    }
    throw errorAt(map, "key not found: " + key);
}

template <class Node>
decltype(auto) indexOf(const Node& seq, size_t index) {
    if (!seq.IsSequence() || index >= seq.size())
        throw errorAt(seq, "key not found: " + std::to_string(index));
    return seq[index];
}

template <class Node>
void floatsOf(const Node& seq, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out[i] = convert<float>(indexOf(seq, i));
}

template <class Node>
void coordinatesOf(const Node& seq, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        decltype(auto) element = indexOf(seq, i);
        out[i] = convert<float>(element);
        if (!std::isfinite(out[i]))
            throw errorAt(element, "not a finite number: " + element.Scalar());
    }
}

} // namespace

YamlError::YamlError(int line_, int column_, const std::string& message_)
    : std::runtime_error(describe(line_, column_, message_)), line(line_), column(column_), message(message_) {}

namespace {

// The text as an input stream, read in place rather than copied as
// YAML::Load(string) does.
class TextSource : public std::streambuf {
public:
    explicit TextSource(const std::string& text) {
        char* start = const_cast<char*>(text.data()); // only ever read through the get area
        setg(start, start, start + text.size());
    }
};

YamlError syntaxError(const YAML::Exception& e) {
    return YamlError(e.mark.is_null() ? 0 : e.mark.line + 1, e.mark.is_null() ? 0 : e.mark.column + 1, e.msg);
}

YAML::Node load(const std::string& text) {
    TextSource source(text);
    std::istream in(&source);
    try {
        return YAML::Load(in);
    } catch (const YAML::Exception& e) {
        throw syntaxError(e);
    }
}

// World files hold every value in full and no writer of ours emits an alias.
// An alias read into records copies what it names each time it is read, so a
// small file of aliases could fill the memory: the first is refused at its
// position instead.
YamlError aliasRefused(const YAML::Mark& mark) {
    return YamlError(mark.line + 1, mark.column + 1,
                     "an alias (*name) is not read in a world file: write the value out in full");
}

// yaml-cpp's node takes about 500 bytes, whatever its text: a file of short
// values ("- 1", "[1, 2, 3]") turns into a hundred times its size or more.
// Values held at once are allowed up to one for every 50 bytes of text (ten
// times the text), and any file up to a floor that normal world files stay far
// below; a file past it is refused before its nodes are built.
static const size_t NODE_FLOOR = 100000;
static const size_t TEXT_BYTES_PER_NODE = 50;

// "too many values ..." at the first value past the budget.
YamlError overBudget(const YAML::Mark& mark, size_t textBytes) {
    return YamlError(mark.line + 1, mark.column + 1,
                     "too many values for a file of " + std::to_string(textBytes) + " bytes (more than " +
                         std::to_string(yamlNodeBudget(textBytes)) +
                         " held at once): long lists are read only in block style, one \"- \" entry after "
                         "another, in a file without anchors");
}

// Counts values against the budget, noting where it was first passed.
class NodeCount {
public:
    explicit NodeCount(size_t textBytes_) : textBytes(textBytes_), budget(yamlNodeBudget(textBytes_)) {}
    void add(const YAML::Mark& mark) {
        if (++count == budget + 1)
            past = mark;
    }
    bool over() const { return past.has_value(); }
    YamlError error() const { return overBudget(*past, textBytes); }
    void reset() {
        count = 0;
        past.reset();
    }

private:
    size_t textBytes, budget, count = 0;
    std::optional<YAML::Mark> past;
};

// Parser events that look for an alias and count the values, building nothing.
class AliasFinder : public YAML::EventHandler {
public:
    explicit AliasFinder(size_t textBytes) : nodes(textBytes) {}
    std::optional<YAML::Mark> alias;
    NodeCount nodes;
    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { nodes.add(mark); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        if (!alias)
            alias = mark;
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
        nodes.add(mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        nodes.add(mark);
    }
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        nodes.add(mark);
    }
    void OnMapEnd() override {}
};

// Throws aliasRefused for the first alias of the text's first document, and
// overBudget for a document of more values than its text allows.
void refuseAliasesAndBulk(const std::string& text) {
    AliasFinder finder(text.size());
    TextSource source(text);
    std::istream in(&source);
    try {
        YAML::Parser parser(in);
        parser.HandleNextDocument(finder);
    } catch (const YAML::Exception& e) {
        throw syntaxError(e);
    }
    if (finder.alias)
        throw aliasRefused(*finder.alias);
    if (finder.nodes.over())
        throw finder.nodes.error();
}

} // namespace

size_t yamlNodeBudget(size_t textBytes) { return std::max(NODE_FLOOR, textBytes / TEXT_BYTES_PER_NODE); }

YAML::Node parseYaml(const std::string& text) {
    refuseAliasesAndBulk(text);
    return load(text);
}

YamlError yamlErrorAt(const YAML::Node& node, const std::string& message) { return errorAt(node, message); }

YAML::Node requireKey(const YAML::Node& map, const std::string& key) { return keyOf(map, key); }

YAML::Node requireList(const YAML::Node& map, const std::string& key) {
    YAML::Node list = requireKey(map, key);
    if (!list.IsSequence() && !list.IsNull())
        throw yamlErrorAt(list, "not a sequence: " + key);
    return list;
}

size_t listSize(const YAML::Node& list) { return list.IsSequence() ? list.size() : 0; }

std::string yamlString(const YAML::Node& node) { return convert<std::string>(node); }
int yamlInt(const YAML::Node& node) { return convert<int>(node); }
uint32_t yamlUnsigned(const YAML::Node& node) { return convert<uint32_t>(node); }
bool yamlBool(const YAML::Node& node) { return convert<bool>(node); }
float yamlFloat(const YAML::Node& node) { return convert<float>(node); }
void yamlFloats(const YAML::Node& seq, float* out, size_t count) { floatsOf(seq, out, count); }
void yamlCoordinates(const YAML::Node& seq, float* out, size_t count) { coordinatesOf(seq, out, count); }

void yamlCoordinates(const YAML::Node& map, const std::string& key, float* out, size_t count) {
    yamlCoordinates(requireKey(map, key), out, count);
}

std::string yamlString(const YAML::Node& map, const std::string& key) { return yamlString(requireKey(map, key)); }
int yamlInt(const YAML::Node& map, const std::string& key) { return yamlInt(requireKey(map, key)); }
uint32_t yamlUnsigned(const YAML::Node& map, const std::string& key) { return yamlUnsigned(requireKey(map, key)); }
bool yamlBool(const YAML::Node& map, const std::string& key) { return yamlBool(requireKey(map, key)); }
float yamlFloat(const YAML::Node& map, const std::string& key) { return yamlFloat(requireKey(map, key)); }

void yamlFloats(const YAML::Node& map, const std::string& key, float* out, size_t count) {
    yamlFloats(requireKey(map, key), out, count);
}

// ---------------------------------------------------------------------------
// Pieces

static const YamlPiece undefinedPiece;

const YamlPiece& YamlPiece::operator[](size_t index) const {
    return kind == Kind::Sequence && index < items.size() ? items[index] : undefinedPiece;
}

const YamlPiece& YamlPiece::operator[](const std::string& key) const {
    if (kind == Kind::Map)
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].kind == Kind::Scalar && keys[i].scalar == key)
                return items[i];
    return undefinedPiece;
}

YamlError yamlErrorAt(const YamlPiece& node, const std::string& message) { return errorAt(node, message); }
const YamlPiece& requireKey(const YamlPiece& map, const std::string& key) { return keyOf(map, key); }
std::string yamlString(const YamlPiece& map, const std::string& key) { return convert<std::string>(keyOf(map, key)); }
int yamlInt(const YamlPiece& map, const std::string& key) { return convert<int>(keyOf(map, key)); }
uint32_t yamlUnsigned(const YamlPiece& map, const std::string& key) { return convert<uint32_t>(keyOf(map, key)); }
bool yamlBool(const YamlPiece& map, const std::string& key) { return convert<bool>(keyOf(map, key)); }
float yamlFloat(const YamlPiece& map, const std::string& key) { return convert<float>(keyOf(map, key)); }
void yamlCoordinates(const YamlPiece& seq, float* out, size_t count) { coordinatesOf(seq, out, count); }

void yamlFloats(const YamlPiece& map, const std::string& key, float* out, size_t count) {
    floatsOf(keyOf(map, key), out, count);
}

void yamlCoordinates(const YamlPiece& map, const std::string& key, float* out, size_t count) {
    coordinatesOf(keyOf(map, key), out, count);
}

// ---------------------------------------------------------------------------
// Reading a list while the text is parsed

namespace {

// The keys of the lists' paths as a tree: node 0 is the root map; a node with
// a list is where that list's sequence stands.
struct PathTree {
    struct Node {
        std::vector<std::pair<std::string, int>> children; // key, node
        int list = -1;
    };
    std::vector<Node> nodes{Node()};

    explicit PathTree(const std::vector<YamlListReader>& lists) {
        for (size_t i = 0; i < lists.size(); ++i) {
            int at = 0;
            for (const std::string& key : lists[i].path)
                at = child(at, key, true);
            nodes[size_t(at)].list = int(i);
        }
    }

    // The child of `at` under `key`; -1 if none and not `make`.
    int child(int at, const std::string& key, bool make = false) {
        for (const auto& entry : nodes[size_t(at)].children)
            if (entry.first == key)
                return entry.second;
        if (!make)
            return -1;
        nodes.emplace_back();
        int made = int(nodes.size()) - 1;
        nodes[size_t(at)].children.emplace_back(key, made);
        return made;
    }
};

// Where one list's text lies and whether its entries were read.
struct ListSpan {
    bool found = false;              // a block sequence, read entry by entry
    size_t begin = 0;                // its first byte (its dash, or a tag before it)
    size_t end = std::string::npos;  // the first byte of the next node; npos: the document's end
};

// The parser's events of one document. Outside the lists it only follows
// the paths through the maps; each entry of a list is built into a piece and
// handed to its reader as soon as it is complete.
class ListEvents : public YAML::EventHandler {
public:
    ListEvents(const std::vector<YamlListReader>& lists_, size_t textBytes)
        : lists(lists_), tree(lists_), spans(lists_.size()), outside(textBytes), inEntry(textBytes),
          everything(textBytes) {}

    const std::vector<YamlListReader>& lists;
    PathTree tree;
    std::vector<ListSpan> spans;
    bool plain = true;               // no anchors or aliases, whose nodes are shared across the text
    std::optional<YAML::Mark> alias; // the first alias, which the reader refuses
    NodeCount outside;               // values outside the lists' entries, which become nodes
    NodeCount inEntry;               // pieces of the entry being built
    NodeCount everything;            // all values: the nodes of the document read whole

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { leaf(mark, anchor, Kind::Null, ""); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        plain = false;
        if (!alias)
            alias = mark;
        leaf(mark, 0, Kind::Null, "");
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override {
        leaf(mark, anchor, Kind::Scalar, value);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value style) override {
        open(mark, anchor, Kind::Sequence, style);
    }
    void OnSequenceEnd() override { close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value style) override {
        open(mark, anchor, Kind::Map, style);
    }
    void OnMapEnd() override { close(); }
    void OnAnchor(const YAML::Mark&, const std::string&) override { plain = false; }

private:
    using Kind = YamlPiece::Kind;

    // A map or sequence outside the lists that has not ended yet.
    struct Open {
        bool isMap = false;
        int at = -1;                 // its node of the path tree; -1 off the paths
        bool atKey = true;           // a map's next node is a key
        int keyLeadsTo = -1;         // the path tree's node of the key just read, met for the first time
        std::vector<int> keysMet;    // path tree nodes whose keys this map has had
    };

    // Where a node starting outside the lists stands: its node of the path
    // tree, -1 off the paths. The first node after a list ends the list's text.
    int place(const YAML::Mark& mark) {
        if (ended >= 0) {
            spans[size_t(ended)].end = size_t(mark.pos);
            ended = -1;
        }
        if (open_.empty())
            return 0;
        const Open& parent = open_.back();
        return parent.isMap && !parent.atKey ? parent.keyLeadsTo : -1;
    }

    // Notes the key a node is (a scalar, or not) when the innermost map awaits one.
    void noteKey(Kind kind, const std::string& value) {
        if (open_.empty() || !open_.back().isMap || !open_.back().atKey)
            return;
        Open& map = open_.back();
        map.keyLeadsTo = -1;
        if (map.at < 0 || kind != Kind::Scalar)
            return;
        int next = tree.child(map.at, value);
        if (next < 0 || std::find(map.keysMet.begin(), map.keysMet.end(), next) != map.keysMet.end())
            return;
        map.keysMet.push_back(next);
        map.keyLeadsTo = next;
    }

    // A node outside the lists is complete: a map's key is followed by its value, a value by a key.
    void completed() {
        if (!open_.empty() && open_.back().isMap)
            open_.back().atKey = !open_.back().atKey;
    }

    // Counts a value, notes an anchor, and inside a list adds the node that
    // starts to the entry being built; false outside the lists.
    bool tookIntoEntry(const YAML::Mark& mark, YAML::anchor_t anchor, Kind kind, const std::string& value) {
        everything.add(mark);
        if (anchor)
            plain = false;
        if (inList < 0) {
            outside.add(mark);
            if (outside.over())
                throw outside.error();
            return false;
        }
        inEntry.add(mark);
        if (inEntry.over())
            throw inEntry.error();
        YamlPiece piece;
        piece.kind = kind;
        piece.mark = mark;
        piece.scalar = value;
        add(std::move(piece));
        return true;
    }

    void leaf(const YAML::Mark& mark, YAML::anchor_t anchor, Kind kind, const std::string& value) {
        if (tookIntoEntry(mark, anchor, kind, value))
            return;
        place(mark);
        noteKey(kind, value);
        completed();
    }

    void open(const YAML::Mark& mark, YAML::anchor_t anchor, Kind kind, YAML::EmitterStyle::value style) {
        if (tookIntoEntry(mark, anchor, kind, ""))
            return;
        int at = place(mark);
        noteKey(kind, "");
        int list = at >= 0 ? tree.nodes[size_t(at)].list : -1;
        if (list >= 0 && kind == Kind::Sequence && style == YAML::EmitterStyle::Block) {
            inList = list;
            spans[size_t(list)].found = true;
            spans[size_t(list)].begin = size_t(mark.pos);
            return; // the list's entries are pieces, not entries of open_
        }
        Open opened;
        opened.isMap = kind == Kind::Map;
        opened.at = list < 0 && opened.isMap ? at : -1;
        open_.push_back(std::move(opened));
    }

    void close() {
        if (inList >= 0 && building.empty()) { // the list itself
            ended = inList;
            inList = -1;
            completed();
        } else if (inList >= 0) {
            building.pop_back();
            if (building.empty())
                read();
            else if (building.size() == 2 && streaming >= 0)
                readInner();
        } else {
            open_.pop_back();
            completed();
        }
    }

    // Adds a piece to the entry being built; a scalar entry is complete at once.
    void add(YamlPiece&& piece) {
        bool container = piece.kind == Kind::Map || piece.kind == Kind::Sequence;
        YamlPiece* added = &entry;
        if (building.empty()) {
            entry = std::move(piece);
            innerMet.assign(lists[size_t(inList)].entryLists.size(), false);
        } else {
            YamlPiece& parent = *building.back();
            bool isKey = parent.kind == Kind::Map && parent.keys.size() == parent.items.size();
            std::vector<YamlPiece>& into = isKey ? parent.keys : parent.items;
            into.push_back(std::move(piece));
            added = &into.back(); // the open pieces are ancestors, which this push does not move
            if (building.size() == 1 && !isKey && parent.kind == Kind::Map)
                noteInnerList(parent, *added);
        }
        if (container)
            building.push_back(added);
        else if (building.empty())
            read();
        else if (building.size() == 2 && streaming >= 0)
            readInner();
    }

    // Whether a value of the entry's map is one of the lists read apart from
    // the entry: the value of the first key of its name, if a sequence.
    void noteInnerList(const YamlPiece& map, const YamlPiece& value) {
        streaming = -1;
        const YamlPiece& key = map.keys.back();
        if (key.kind != Kind::Scalar)
            return;
        const auto& inner = lists[size_t(inList)].entryLists;
        for (size_t i = 0; i < inner.size(); ++i) {
            if (inner[i].first != key.scalar || innerMet[i])
                continue;
            innerMet[i] = true;
            if (value.kind == Kind::Sequence)
                streaming = int(i);
            return;
        }
    }

    // Hands a complete entry of an inner list to its reader and drops it from the entry.
    void readInner() {
        YamlPiece& list = *building.back();
        if (building.size() != 2 || list.items.empty())
            return;
        if (!errorStop())
            lists[size_t(inList)].entryLists[size_t(streaming)].second(list.items.back());
        list.items.pop_back();
        inEntry.reset();
    }

    // Hands a complete entry to its list's reader.
    void read() {
        streaming = -1;
        inEntry.reset();
        if (!errorStop())
            lists[size_t(inList)].readEntry(entry);
        entry = YamlPiece();
    }

    // Once the document is known not to be read apart, nothing more is read.
    bool errorStop() const { return !plain; }

    std::vector<Open> open_;
    int inList = -1;                  // the list whose entries are being read
    int ended = -1;                   // a list that has just ended, whose end the next node marks
    int streaming = -1;               // the entry's inner list being read apart; -1 if none
    std::vector<bool> innerMet;       // the inner lists' keys the entry has had
    YamlPiece entry;                  // the entry being built
    std::vector<YamlPiece*> building; // its maps and sequences not yet ended, innermost last
};

// yaml-cpp reads a text that starts with a byte order mark or a zero byte
// (UTF-16, UTF-32) through a conversion, after which its positions are no
// longer offsets into the text.
bool positionsAreOffsets(const std::string& text) {
    for (size_t i = 0; i < text.size() && i < 4; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x00 || c == 0xEF || c == 0xFE || c == 0xFF)
            return false;
    }
    return true;
}

// Whether leaving out [begin, end) of the text takes out the list and nothing
// else. The list ends before the line of the node that follows it, if any;
// what lies between can only be comments, blank lines and the "?" of an
// explicit key, which starts a line. So no line of the range may start with
// "?" (one inside the list is refused too), and a range that ends at a node
// must end in that node's indentation.
bool onlyTheList(const std::string& text, size_t begin, size_t end, bool nodeFollows) {
    if (begin >= end || (text[begin] != '-' && text[begin] != '!'))
        return false;
    bool lineStart = true;
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r')
            lineStart = true;
        else if (lineStart && c == '?')
            return false;
        else if (c != ' ' && c != '\t')
            lineStart = false;
    }
    if (!nodeFollows)
        return true;
    size_t lastBreak = text.find_last_of("\r\n", end - 1);
    return lastBreak != std::string::npos && lastBreak >= begin &&
           text.find_first_not_of(' ', lastBreak + 1) >= end;
}

// The text with each span left out but for its line breaks, and for the
// indentation of the node that follows it (the part after its last line
// break), so that every node after it keeps its line and column. The spans
// are in the text's order and do not overlap.
std::string withoutSpans(const std::string& text, const std::vector<const ListSpan*>& spans) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (const ListSpan* span : spans) {
        bool nodeFollows = span->end != std::string::npos;
        size_t end = nodeFollows ? span->end : text.size();
        size_t kept = nodeFollows ? text.find_last_of("\r\n", end - 1) + 1 : end;
        out.append(text, from, span->begin - from);
        for (size_t i = span->begin; i < kept; ++i)
            if (text[i] == '\n' || text[i] == '\r')
                out += text[i];
        from = kept;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Whether the node at `path` in the root, as the readers' map[key] find it, is null.
bool nullAt(const YAML::Node& root, const std::vector<std::string>& path) {
    YAML::Node node = root;
    for (const std::string& key : path) {
        if (!node.IsDefined() || !node.IsMap())
            return false;
        const YAML::Node& map = node;
        node.reset(map[key]);
    }
    return node.IsDefined() && node.IsNull();
}

} // namespace

YamlListsRead parseYamlReadingLists(const std::string& text, const std::vector<YamlListReader>& lists) {
    ListEvents events(lists, text.size());
    {
        TextSource source(text);
        std::istream in(&source);
        try {
            YAML::Parser parser(in);
            parser.HandleNextDocument(events);
        } catch (const YAML::Exception& e) {
            throw syntaxError(e);
        }
    }
    if (events.alias)
        throw aliasRefused(*events.alias);
    YamlListsRead read;
    read.readApart.assign(lists.size(), false);
    std::vector<const ListSpan*> apart;
    if (events.plain && positionsAreOffsets(text)) {
        for (const ListSpan& span : events.spans) {
            bool nodeFollows = span.end != std::string::npos;
            if (span.found && onlyTheList(text, span.begin, nodeFollows ? span.end : text.size(), nodeFollows))
                apart.push_back(&span);
        }
        std::sort(apart.begin(), apart.end(),
                  [](const ListSpan* a, const ListSpan* b) { return a->begin < b->begin; });
    }
    if (!apart.empty()) {
        try {
            read.root = load(withoutSpans(text, apart));
        } catch (const YamlError&) {
            apart.clear();
        }
    }
    for (const ListSpan* span : apart)
        read.readApart[size_t(span - events.spans.data())] = true;
    for (size_t i = 0; i < lists.size(); ++i)
        if (events.spans[i].found && !(read.readApart[i] && nullAt(read.root, lists[i].path)))
            apart.clear();
    // A list that could not be taken out exactly: the whole document is built as nodes.
    if (apart.empty()) {
        if (events.everything.over())
            throw events.everything.error();
        read.readApart.assign(lists.size(), false);
        read.root = load(text); // its aliases were looked for above
    }
    return read;
}

YamlListRead parseYamlReadingList(const std::string& text, const std::vector<std::string>& path,
                                  const std::function<void(const YamlPiece&)>& readEntry) {
    std::optional<YamlError> error;
    YamlListsRead lists = parseYamlReadingLists(text, {{path, [&](const YamlPiece& entry) {
        if (error)
            return;
        try {
            readEntry(entry);
        } catch (const YamlError& e) {
            error = e;
        }
    }, {}}});
    YamlListRead read;
    read.root = lists.root;
    read.readApart = lists.readApart[0];
    if (read.readApart)
        read.error = error;
    return read;
}
