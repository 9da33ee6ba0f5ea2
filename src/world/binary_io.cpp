// Version bytes, counts, flags and tag repair for the binary records.
#include "binary_io.h"

#include <cmath>

int readVersion(ByteStream& in, std::initializer_list<int> accepted) {
    // The version is read as a signed byte. On a truncated stream the reader's failure flag is
    // already set, so it just returns -1.
    int version = in.readSignedByte();
    if (in.failed())
        return -1;
    for (int known : accepted)
        if (version == known)
            return version;
    in.markFailed();
    return -1;
}

bool readCount(ByteStream& in, int32_t& count, long minBytesEach) {
    count = in.readInt();
    // A negative count marks the stream failed, and count is reset to 0 so that no caller resizes
    // by it.
    if (in.failed() || count < 0) {
        in.markFailed();
        count = 0;
        return false;
    }
    long left = in.remaining();
    // Dividing instead of multiplying keeps the check from overflowing: with 10 bytes left and 8
    // bytes each, any count above 1 fails. A negative `left` or a zero minimum skips this check.
    if (left >= 0 && minBytesEach > 0 && count > left / minBytesEach) {
        in.markFailed();
        count = 0;
        return false;
    }
    return true;
}

bool readFlag(ByteStream& in) { return in.readByte() != 0; }

void writeFlag(ByteStream& out, bool flag) { out.writeByte(flag ? 1 : 0); }

void readFloats(ByteStream& in, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out[i] = in.readFloat();
}

void readCoordinates(ByteStream& in, float* out, size_t count) {
    readFloats(in, out, count);
    // Every value is stored first and then checked, so out holds them all even when the stream
    // ends up failed.
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(out[i]))
            in.markFailed();
}

void writeFloats(ByteStream& out, std::initializer_list<float> values) {
    for (float v : values)
        out.writeFloat(v);
}

std::string firstHyphenToUnderscore(std::string tag) {
    // Only the first hyphen is replaced: "a-b-c" becomes "a_b-c".
    size_t hyphen = tag.find('-');
    if (hyphen != std::string::npos)
        tag[hyphen] = '_';
    return tag;
}
