// A small YAML writer for the fixed layout of the world's files.
#include "yaml_writer.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace {

// True when s can be written as a plain scalar and still reads back as the same string.
bool plainIsSafe(const std::string& s) {
    if (s.empty() || s == "null" || s == "Null" || s == "NULL")
        return false;
    char first = s[0];
    if (!(std::isalnum(static_cast<unsigned char>(first)) || first == '_'))
        return false;
    for (char c : s) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

// s as a double-quoted scalar, with every character that could not stand there escaped.
std::string doubleQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// True when a literal block can hold s: only line feeds and tabs among the control characters.
bool literalCanHold(const std::string& s) {
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

// The header of a literal block for s: "|", an indentation indicator when the
// text starts with a space, and the chomping indicator for its final line breaks.
std::string literalHeader(const std::string& s) {
    std::string header = "|";
    size_t firstContent = s.find_first_not_of('\n');
    if (firstContent != std::string::npos && s[firstContent] == ' ')
        header += '2';
    size_t trailing = 0;
    while (trailing < s.size() && s[s.size() - 1 - trailing] == '\n')
        ++trailing;
    if (trailing == 0)
        header += '-';
    else if (trailing > 1 || trailing == s.size())
        header += '+';
    return header;
}

// The lines of a literal block's body: s without its last line break, split at line feeds.
std::vector<std::string> literalLines(const std::string& s) {
    std::vector<std::string> lines;
    if (s.empty())
        return lines;
    std::string body = s.back() == '\n' ? s.substr(0, s.size() - 1) : s;
    size_t start = 0;
    while (true) {
        size_t end = body.find('\n', start);
        lines.push_back(body.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string spaces(int n) { return std::string(size_t(n), ' '); }

} // namespace

std::string yamlFloatText(float value) {
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value > 0 ? ".inf" : "-.inf";
    std::ostringstream stream;
    stream.precision(6);
    stream << value;
    return stream.str();
}

YamlWriter::YamlWriter() = default;

YamlWriter::Node& YamlWriter::add(Kind kind, const std::string& value) {
    Node node{kind, value, {}, {}};
    if (open.empty()) {
        roots.push_back(node);
        return roots.back();
    }
    Node& parent = *open.back();
    if (parent.kind == Kind::Map) {
        parent.keys.push_back(pendingKey);
        pendingKey.clear();
    }
    parent.children.push_back(node);
    return parent.children.back();
}

YamlWriter& YamlWriter::beginMap() {
    open.push_back(&add(Kind::Map, ""));
    return *this;
}

YamlWriter& YamlWriter::endMap() {
    if (open.empty() || open.back()->kind != Kind::Map)
        throw std::logic_error("YamlWriter: endMap without beginMap");
    open.pop_back();
    return *this;
}

YamlWriter& YamlWriter::beginSeq() {
    open.push_back(&add(Kind::Seq, ""));
    return *this;
}

YamlWriter& YamlWriter::endSeq() {
    if (open.empty() || open.back()->kind != Kind::Seq)
        throw std::logic_error("YamlWriter: endSeq without beginSeq");
    open.pop_back();
    return *this;
}

YamlWriter& YamlWriter::key(const std::string& name) {
    pendingKey = name; // keys are the format's own fixed names, plain as they are
    return *this;
}

YamlWriter& YamlWriter::text(const std::string& value) {
    add(Kind::Scalar, plainIsSafe(value) ? value : doubleQuoted(value));
    return *this;
}

YamlWriter& YamlWriter::literal(const std::string& value) {
    if (literalCanHold(value))
        add(Kind::Literal, value);
    else
        add(Kind::Scalar, doubleQuoted(value)); // a carriage return would not survive a block
    return *this;
}

YamlWriter& YamlWriter::number(float value) {
    add(Kind::Scalar, yamlFloatText(value));
    return *this;
}

YamlWriter& YamlWriter::integer(long long value) {
    add(Kind::Scalar, std::to_string(value));
    return *this;
}

YamlWriter& YamlWriter::boolean(bool value) {
    add(Kind::Scalar, value ? "true" : "false");
    return *this;
}

YamlWriter& YamlWriter::floats(std::initializer_list<float> values) {
    std::string flow = "[";
    for (float v : values) {
        if (flow.size() > 1)
            flow += ", ";
        flow += yamlFloatText(v);
    }
    add(Kind::Scalar, flow + "]");
    return *this;
}

// Writes the entries of a map or sequence, one per line at `indent`; with
// inlineFirst the first entry continues the line already begun ("- key: ...").
void YamlWriter::renderBlock(const Node& node, int indent, bool inlineFirst, std::string& out) {
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0 || !inlineFirst)
            out += spaces(indent);
        if (node.kind == Kind::Map)
            out += node.keys[i] + ":";
        else
            out += "-";
        const Node& child = node.children[i];
        bool nested = (child.kind == Kind::Map || child.kind == Kind::Seq) && !child.children.empty();
        if (nested && node.kind == Kind::Seq) {
            out += " ";
            renderBlock(child, indent + 2, true, out);
        } else {
            renderValue(child, indent, out);
        }
    }
}

// Writes one value after its key or dash: inline when it is a scalar or empty,
// else on the following lines indented by two more spaces.
void YamlWriter::renderValue(const Node& node, int indent, std::string& out) {
    switch (node.kind) {
    case Kind::Scalar:
        out += " " + node.value + "\n";
        break;
    case Kind::Literal:
        out += " " + literalHeader(node.value) + "\n";
        for (const std::string& line : literalLines(node.value))
            out += (line.empty() ? std::string() : spaces(indent + 2) + line) + "\n";
        break;
    case Kind::Map:
    case Kind::Seq:
        if (node.children.empty()) {
            out += node.kind == Kind::Map ? " {}\n" : " []\n";
        } else {
            out += "\n";
            renderBlock(node, indent + 2, false, out);
        }
        break;
    }
}

std::string YamlWriter::str() const {
    std::string out;
    for (const Node& root : roots) {
        if (!out.empty())
            out += "---\n";
        if ((root.kind == Kind::Map || root.kind == Kind::Seq) && !root.children.empty()) {
            renderBlock(root, 0, false, out);
        } else {
            std::string value;
            renderValue(root, -2, value);
            out += value.substr(1); // drop the space that would follow a key
        }
    }
    return out;
}
