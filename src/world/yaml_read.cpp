// Required keys and checked conversions on yaml-cpp nodes, failing with YamlError.
#include "yaml_read.h"

#include <cfloat>
#include <charconv>
#include <cmath>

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

// Converts a scalar with yaml-cpp, turning its failure into "invalid scalar: VALUE".
template <class T>
T convert(const YAML::Node& node) {
    if (!node.IsScalar())
        throw yamlErrorAt(node, "invalid scalar");
    T value{};
    if (fastConvert(node.Scalar(), value))
        return value;
    try {
        return node.as<T>();
    } catch (const YAML::Exception&) {
        throw yamlErrorAt(node, "invalid scalar: " + node.Scalar());
    }
}

} // namespace

YamlError::YamlError(int line_, int column_, const std::string& message_)
    : std::runtime_error(describe(line_, column_, message_)), line(line_), column(column_), message(message_) {}

YAML::Node parseYaml(const std::string& text) {
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& e) {
        throw YamlError(e.mark.is_null() ? 0 : e.mark.line + 1, e.mark.is_null() ? 0 : e.mark.column + 1, e.msg);
    }
}

YamlError yamlErrorAt(const YAML::Node& node, const std::string& message) {
    YAML::Mark mark = node.IsDefined() ? node.Mark() : YAML::Mark::null_mark();
    if (mark.is_null())
        return YamlError(0, 0, message);
    return YamlError(mark.line + 1, mark.column + 1, message);
}

YAML::Node requireKey(const YAML::Node& map, const std::string& key) {
    if (map.IsMap()) {
        YAML::Node value = map[key];
        if (value.IsDefined())
            return value;
    }
    throw yamlErrorAt(map, "key not found: " + key);
}

YAML::Node requireIndex(const YAML::Node& seq, size_t index) {
    if (seq.IsSequence() && index < seq.size())
        return seq[index];
    throw yamlErrorAt(seq, "key not found: " + std::to_string(index));
}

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

void yamlFloats(const YAML::Node& seq, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out[i] = yamlFloat(requireIndex(seq, i));
}

void yamlCoordinates(const YAML::Node& seq, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        YAML::Node element = requireIndex(seq, i);
        out[i] = yamlFloat(element);
        if (!std::isfinite(out[i]))
            throw yamlErrorAt(element, "not a finite number: " + element.Scalar());
    }
}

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
