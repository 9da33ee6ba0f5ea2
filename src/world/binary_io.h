// Shared pieces of the world's binary records on ByteStream.
//
// A binary reader rejects a damaged record through the stream's failure flag:
// a truncated record, a count that is negative or larger than the bytes left
// could hold, or a version byte the record does not know. The record itself is
// then left as it was (readers fill a copy and hand it over only when
// complete), and nothing is allocated for counts the file cannot back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "bx_bytestream.h"

// Reads a record's version byte. Returns it when it is one of `accepted`;
// otherwise marks the stream failed and returns -1: the bytes after an unknown
// version cannot be interpreted, so the stream cannot be trusted past it.
int readVersion(ByteStream& in, std::initializer_list<int> accepted);

// Reads an i32 element count. False (and the stream failed) when the read
// failed, the count is negative, or count * minBytesEach exceeds what is left.
bool readCount(ByteStream& in, int32_t& count, long minBytesEach);

bool readFlag(ByteStream& in);                          // one byte, non-zero is true
void writeFlag(ByteStream& out, bool flag);             // 1 or 0
void readFloats(ByteStream& in, float* out, size_t count);
// The same for coordinates: a NaN or an infinity marks the stream failed, as
// a damaged record does.
void readCoordinates(ByteStream& in, float* out, size_t count);
void writeFloats(ByteStream& out, std::initializer_list<float> values);

// The tag with its first "-" (only the first) turned into "_": binary files of
// older versions carried hyphens, which are not valid in script names.
std::string firstHyphenToUnderscore(std::string tag);

// Reads an i32 count and that many records with item.readBinary(in), each into
// a default-constructed T appended to `out` (which is cleared first). Stops at
// the first failure; the caller checks in.failed().
template <class T>
void readRecordList(ByteStream& in, std::vector<T>& out, long minBytesEach) {
    out.clear();
    int32_t count = 0;
    if (!readCount(in, count, minBytesEach))
        return;
    for (int32_t i = 0; i < count; ++i) {
        T item;
        item.readBinary(in);
        if (in.failed())
            return;
        out.push_back(item);
    }
}

// Writes an i32 count and each record with item.writeBinary(out).
template <class T>
void writeRecordList(ByteStream& out, const std::vector<T>& items) {
    out.writeInt(int32_t(items.size()));
    for (const T& item : items)
        item.writeBinary(out);
}
