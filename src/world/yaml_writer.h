// Writes the YAML text of the world's records in one fixed layout: block maps
// and sequences indented by two spaces, points and colours as flow sequences,
// booleans as lower-case true/false, floats as a standard stream writes them
// with 6 significant digits, and free text as literal block scalars.
//
// The text is built here rather than with yaml-cpp's emitter because that
// emitter writes every literal block with a bare "|": a text without a final
// line break would come back with one, and a text whose first line starts with
// a space would make the file unreadable. Literal blocks written here carry
// the chomping and indentation indicators that give back the exact text.
//
// Usage mirrors an emitter: beginMap(), key("tag"), text(tag), ..., endMap(),
// then str() for the document.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

class YamlWriter {
public:
    YamlWriter();

    YamlWriter& beginMap();                               // a block map
    YamlWriter& endMap();
    YamlWriter& beginSeq();                               // a block sequence
    YamlWriter& endSeq();
    YamlWriter& key(const std::string& name);             // the key of the next value in a map

    YamlWriter& text(const std::string& value);           // a plain scalar, double-quoted when plain would not read back
    YamlWriter& literal(const std::string& value);        // a literal block scalar, exact
    YamlWriter& number(float value);                      // 6 significant digits
    YamlWriter& integer(long long value);                 // decimal
    YamlWriter& boolean(bool value);                      // true / false
    YamlWriter& floats(std::initializer_list<float> values); // a flow sequence of numbers

    std::string str() const;                              // the document written so far, ending in a line break

private:
    enum class Kind { Scalar, Literal, Map, Seq };
    struct Node {
        Kind kind;
        std::string value;                                // scalar text, or the raw text of a literal
        std::vector<std::string> keys;                    // map keys, parallel to children
        std::vector<Node> children;
    };

    Node& add(Kind kind, const std::string& value);
    static void renderBlock(const Node& node, int indent, bool inlineFirst, std::string& out);
    static void renderValue(const Node& node, int indent, std::string& out);

    std::vector<Node> roots;
    std::vector<Node*> open;                              // the maps and sequences not yet ended, innermost last
    std::string pendingKey;
};

std::string yamlFloatText(float value);                   // a float as written into YAML

// Writes `key` with a block sequence of items, each by item.writeYaml(out).
template <class T>
void writeYamlList(YamlWriter& out, const std::string& key, const std::vector<T>& items) {
    out.key(key).beginSeq();
    for (const T& item : items)
        item.writeYaml(out);
    out.endSeq();
}
