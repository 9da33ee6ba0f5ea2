// Helpers for the world tests: hand-built little-endian byte vectors, memory
// streams, and YAML text of one record.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bx_bytestream.h"
#include "level.h"
#include "yaml_read.h"
#include "yaml_writer.h"

// Builds a byte vector field by field, independently of ByteStream's writer.
class Bytes {
public:
    Bytes& u8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        uint32_t u = uint32_t(v);
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(uint8_t(u >> shift));
        return *this;
    }
    Bytes& f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(int32_t(u));
    }
    Bytes& str(const std::string& s) {
        i32(int32_t(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> data;
};

// What record.writeBinary writes.
template <class T>
std::vector<uint8_t> binaryOf(const T& record) {
    ByteStream out;
    out.openWriteBytes();
    record.writeBinary(out);
    out.close();
    return out.bytes();
}

// Reads `bytes` into `record`; returns whether the stream is still sound.
template <class T>
bool readBinaryInto(T& record, const std::vector<uint8_t>& bytes) {
    ByteStream in;
    in.openReadBytes(bytes);
    record.readBinary(in);
    return !in.failed();
}

// The YAML document of one record.
template <class T>
std::string yamlOf(const T& record) {
    YamlWriter out;
    record.writeYaml(out);
    return out.str();
}

// Reads YAML text into `record` (throws YamlError); a level as a load reads its file.
template <class T>
void readYamlInto(T& record, const std::string& text) {
    record.readYaml(parseYaml(text));
}

inline void readYamlInto(morlin::Level& record, const std::string& text) { record.readYamlText(text); }
inline void readYamlInto(morlin::Model& record, const std::string& text) { record.readYamlText(text); }
