// Fuzzes ByteStream against a plain reference reader. The input is a header
// byte (low 7 bits: how many operation bytes follow; top bit: read through a
// file instead of memory), the operation bytes, then the payload the stream
// reads. Every value read, every failure and every remaining() must match the
// reference; the values read are also written to a memory writer, whose bytes
// must equal an independent little-endian encoding of them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bx_bytestream.h"

namespace {

// The reference: a position over the payload and a failure flag.
struct Reference {
    // Start and length of the payload; the ByteStream under test reads its own copy of these
    // bytes, built below.
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool failed = false;

    // Zeroes out first, so a failed take yields zeros just as ByteStream::readRaw does. Failure is
    // sticky, and a short take moves pos to the end. For example, with size 6 and pos 4, take(4)
    // finds only 2 bytes left, sets failed and moves pos to 6.
    bool take(size_t n, uint8_t* out) {
        std::memset(out, 0, n);
        if (failed)
            return false;
        if (size - pos < n) {
            failed = true;
            pos = size;
            return false;
        }
        std::memcpy(out, data + pos, n);
        pos += n;
        return true;
    }
    // The result of take is ignored: a failed take leaves b zeroed, so this returns 0, the same
    // value readInt returns on failure.
    uint32_t u32() {
        uint8_t b[4];
        take(4, b);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    // The length is checked against the bytes left before anything is copied. pos moves past all n
    // bytes, but the string is cut at its first NUL, as readString does.
    std::string str() {
        int32_t n = int32_t(u32());
        if (failed)
            return std::string();
        if (n < 0 || size_t(n) > size - pos) {
            failed = true;
            return std::string();
        }
        std::string s(reinterpret_cast<const char*>(data + pos), size_t(n));
        pos += size_t(n);
        return s.substr(0, s.find('\0'));
    }
};

// Low byte first, so 0x01020304 appends 04 03 02 01, the order writeInt must produce.
void appendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

[[noreturn]] void mismatch(const char* what, size_t op) {
    std::fprintf(stderr, "ByteStream differs from the reference: %s at operation %zu\n", what, op);
    std::abort();
}

// The process id keeps fuzzing processes that run side by side from sharing one scratch file.
std::string scratchFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/orva-fuzz-bytestream-" + std::to_string(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // For example, a header of 0x83 means 3 operation bytes follow and the payload is read through
    // a file.
    size_t opCount = data[0] & 0x7f;
    bool throughFile = (data[0] & 0x80) != 0;
    // Inputs too short to hold their own operations are skipped rather than treated as findings.
    if (size < 1 + opCount)
        return 0;
    const uint8_t* ops = data + 1;
    Reference ref{data + 1 + opCount, size - 1 - opCount};
    std::vector<uint8_t> payload(ref.data, ref.data + ref.size);

    ByteStream in;
    if (throughFile) {
        // The path is built once per process, and the file is rewritten for every input.
        static const std::string path = scratchFile();
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
        if (!payload.empty() && std::fwrite(payload.data(), 1, payload.size(), f) != payload.size())
            std::abort();
        std::fclose(f);
        if (!in.openRead(path))
            std::abort();
    } else if (!in.openReadBytes(payload)) {
        std::abort();
    }

    ByteStream out;
    out.openWriteBytes();
    std::vector<uint8_t> expected;
    for (size_t i = 0; i < opCount; ++i) {
        // Codes 0 to 5 select: int, float, unsigned byte, signed byte, string, remaining().
        switch (ops[i] % 6) {
        case 0: {
            int32_t got = in.readInt();
            uint32_t want = ref.u32();
            if (uint32_t(got) != want)
                mismatch("readInt", i);
            out.writeInt(got);
            appendU32(expected, want);
            break;
        }
        case 1: {
            float got = in.readFloat();
            // Floats are compared by bit pattern, so NaN payloads still match and -0 is not taken
            // for 0.
            uint32_t want = ref.u32(), bits;
            std::memcpy(&bits, &got, 4);
            if (bits != want)
                mismatch("readFloat", i);
            out.writeFloat(got);
            appendU32(expected, want);
            break;
        }
        case 2:
        case 3: {
            uint8_t want = 0;
            ref.take(1, &want);
            // The signed read is cast back to its bits, so one comparison covers both byte reads.
            uint8_t got = ops[i] % 6 == 2 ? in.readByte() : uint8_t(in.readSignedByte());
            if (got != want)
                mismatch("readByte", i);
            out.writeByte(got);
            expected.push_back(want);
            break;
        }
        case 4: {
            std::string got = in.readString();
            std::string want = ref.str();
            if (got != want)
                mismatch("readString", i);
            out.writeString(got);
            // got equals want by now, and writeString writes the truncated string, so the expected
            // bytes are want's length followed by want.
            appendU32(expected, uint32_t(want.size()));
            expected.insert(expected.end(), want.begin(), want.end());
            break;
        }
        case 5:
            // Checked only while the reference has not failed: once a read fails, the two
            // positions need not agree.
            if (!ref.failed && in.remaining() != long(ref.size - ref.pos))
                mismatch("remaining", i);
            break;
        }
        // Compared after every operation, so the failure must appear on the same operation in
        // both.
        if (in.failed() != ref.failed)
            mismatch("failed()", i);
    }
    if (out.failed() || out.bytes() != expected)
        mismatch("written bytes", opCount);
    // The bytes must also survive close, which keeps the writer's output.
    out.close();
    if (out.bytes() != expected)
        mismatch("bytes kept after close", opCount);
    return 0;
}
