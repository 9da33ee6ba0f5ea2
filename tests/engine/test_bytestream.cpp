// Byte streams in memory and on disk: no window needed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "bx_bytestream.h"

using Bytes = std::vector<uint8_t>;

// Copies the float's bits into an integer with memcpy. This lets checks compare exact patterns,
// including NaNs, which never compare equal with ==.
static uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The inverse of bitsOf: builds a float from an exact bit pattern.
static float floatOf(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Opens an in-memory writer, runs fn on it and checks the failed flag both before and after
// close(), since close can also fail. Returns the bytes written.
template <typename Fn>
static Bytes written(Fn fn) {
    ByteStream s;
    EXPECT_TRUE(s.openWriteBytes());
    fn(s);
    EXPECT_FALSE(s.failed());
    s.close();
    EXPECT_FALSE(s.failed());
    return s.bytes();
}

// ---- exact byte layout ----

TEST(ByteStreamLayout, WriteIntOne) {
    // 1 becomes four bytes, lowest first.
    EXPECT_EQ(written([](ByteStream& s) { s.writeInt(1); }), (Bytes{0x01, 0x00, 0x00, 0x00}));
}

TEST(ByteStreamLayout, WriteIntsLittleEndian) {
    EXPECT_EQ(written([](ByteStream& s) { s.writeInt(0x12345678); }), (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(written([](ByteStream& s) { s.writeInt(-1); }), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(written([](ByteStream& s) { s.writeInt(-2); }), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    // INT32_MIN is 0x80000000, so only the last byte is set.
    EXPECT_EQ(written([](ByteStream& s) { s.writeInt(std::numeric_limits<int32_t>::min()); }),
              (Bytes{0x00, 0x00, 0x00, 0x80}));
}

TEST(ByteStreamLayout, WriteFloatOne) {
    // 1.0f is the pattern 0x3F800000 and -2.0f is 0xC0000000, each stored low byte first.
    EXPECT_EQ(written([](ByteStream& s) { s.writeFloat(1.0f); }), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(written([](ByteStream& s) { s.writeFloat(-2.0f); }), (Bytes{0x00, 0x00, 0x00, 0xC0}));
}

TEST(ByteStreamLayout, WriteBytesAndStrings) {
    EXPECT_EQ(written([](ByteStream& s) { s.writeByte(0xAB); }), (Bytes{0xAB}));
    // A string is a 4-byte little-endian length followed by its characters, with no terminator.
    // The empty string is just a zero length.
    EXPECT_EQ(written([](ByteStream& s) { s.writeString(""); }), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(written([](ByteStream& s) { s.writeString("hi"); }), (Bytes{2, 0, 0, 0, 'h', 'i'}));
}

TEST(ByteStreamLayout, BytesWhileStillOpen) {
    ByteStream s;
    ASSERT_TRUE(s.openWriteBytes());
    s.writeByte(1);
    // bytes() already reflects each write before close, and it still returns them once the stream
    // is closed.
    EXPECT_EQ(s.bytes(), (Bytes{1}));
    s.writeByte(2);
    EXPECT_EQ(s.bytes(), (Bytes{1, 2}));
    s.close();
    EXPECT_EQ(s.bytes(), (Bytes{1, 2}));
    EXPECT_FALSE(s.isOpen());
}

// ---- reading ----

TEST(ByteStreamRead, EmptyStringReadsEmpty) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{0, 0, 0, 0}));
    EXPECT_EQ(s.readString(), "");
    EXPECT_FALSE(s.failed());
    // The length prefix and zero characters use up the whole input.
    EXPECT_EQ(s.remaining(), 0);
}

TEST(ByteStreamRead, LittleEndianValues) {
    ByteStream s;
    // Ten bytes: an int, a float, 0xFF read unsigned as 255, and 0x80 read signed as -128.
    ASSERT_TRUE(s.openReadBytes(Bytes{0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x3F, 0xFF, 0x80}));
    EXPECT_EQ(s.remaining(), 10);
    EXPECT_EQ(s.readInt(), 0x12345678);
    EXPECT_EQ(s.remaining(), 6);
    EXPECT_EQ(s.readFloat(), 1.0f);
    EXPECT_EQ(s.readByte(), 0xFF);
    EXPECT_EQ(s.readSignedByte(), -128);
    EXPECT_EQ(s.remaining(), 0);
    EXPECT_FALSE(s.failed());
}

TEST(ByteStreamRead, SignedByteSignExtends) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{0xFF, 0x7F, 0x03}));
    EXPECT_EQ(s.readSignedByte(), -1);
    EXPECT_EQ(s.readSignedByte(), 127);
    EXPECT_EQ(s.readSignedByte(), 3);
}

TEST(ByteStreamRead, StringCutAtFirstZero) {
    ByteStream s;
    // The length 5 covers 'a', 'b', 0, 'c', 'd'. The text stops at the zero, giving "ab", but all
    // five body bytes are skipped.
    ASSERT_TRUE(s.openReadBytes(Bytes{5, 0, 0, 0, 'a', 'b', 0, 'c', 'd', 9, 0, 0, 0}));
    EXPECT_EQ(s.readString(), "ab");
    // All five bytes were consumed: the next int follows.
    EXPECT_EQ(s.readInt(), 9);
    EXPECT_FALSE(s.failed());
}

TEST(ByteStreamRead, StringStartingWithZero) {
    ByteStream s;
    // A body that starts with zero gives an empty string. This is not a failure, unlike a bad
    // length.
    ASSERT_TRUE(s.openReadBytes(Bytes{3, 0, 0, 0, 0, 'x', 'y'}));
    EXPECT_EQ(s.readString(), "");
    EXPECT_FALSE(s.failed());
}

// ---- round trips ----

TEST(ByteStreamRoundTrip, IntsIncludingNegatives) {
    const int32_t values[] = {0, 1, -1, 255, 256, -256, 65535, -65536, 123456789, -987654321,
                              std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    Bytes data = written([&](ByteStream& s) {
        for (int32_t v : values)
            s.writeInt(v);
    });
    // Twelve int32 values take 48 bytes, which is the same as sizeof values.
    ASSERT_EQ(data.size(), sizeof values);
    ByteStream in;
    ASSERT_TRUE(in.openReadBytes(data));
    for (int32_t v : values)
        EXPECT_EQ(in.readInt(), v);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0);
}

// The patterns are compared through bitsOf, because NaNs fail == and +0 == -0. Only an exact bit
// comparison shows the payloads and signs survive.
TEST(ByteStreamRoundTrip, FloatsBitExact) {
    const uint32_t patterns[] = {
        0x00000000u, // +0
        0x80000000u, // -0
        0x3F800000u, // 1
        0xBF800000u, // -1
        0x00000001u, // smallest denormal
        0x807FFFFFu, // largest negative denormal
        0x00400000u, // a denormal
        0x00800000u, // smallest normal
        0x7F7FFFFFu, // largest finite
        0x7F800000u, // +inf
        0xFF800000u, // -inf
        0x7FC00000u, // quiet NaN
        0x7FC12345u, // quiet NaN with a payload
        0xFFC00001u, // negative NaN with a payload
        0x7F800001u, // signalling NaN
        0x7FA5A5A5u, // signalling NaN with a payload
        0x3EAAAAABu, // 1/3
        0x40490FDBu, // pi
    };
    Bytes data = written([&](ByteStream& s) {
        for (uint32_t p : patterns)
            s.writeFloat(floatOf(p));
    });
    // Eighteen patterns at 4 bytes each give 72 bytes.
    ASSERT_EQ(data.size(), 4 * (sizeof patterns / sizeof patterns[0]));
    for (size_t i = 0; i < sizeof patterns / sizeof patterns[0]; ++i) {
        uint32_t p = patterns[i];
        // The bytes on disk are the pattern, little-endian.
        EXPECT_EQ(data[4 * i + 0], uint8_t(p));
        EXPECT_EQ(data[4 * i + 1], uint8_t(p >> 8));
        EXPECT_EQ(data[4 * i + 2], uint8_t(p >> 16));
        EXPECT_EQ(data[4 * i + 3], uint8_t(p >> 24));
    }
    ByteStream in;
    ASSERT_TRUE(in.openReadBytes(data));
    for (uint32_t p : patterns) {
        float f = in.readFloat();
        // On failure, the pattern that did not survive is printed in hex.
        EXPECT_EQ(bitsOf(f), p) << std::hex << p;
    }
    EXPECT_FALSE(in.failed());
}

// Mixes every write kind. The 10000-character string needs a length beyond one byte. The 200 comes
// back through readByte unsigned, and the 3 through readSignedByte unchanged.
TEST(ByteStreamRoundTrip, MixedRecord) {
    Bytes data = written([](ByteStream& s) {
        s.writeByte(3);
        s.writeString("aaa_Tag");
        s.writeFloat(-12.5f);
        s.writeInt(-7);
        s.writeString(std::string(10000, 'z'));
        s.writeByte(200);
    });
    ByteStream in;
    ASSERT_TRUE(in.openReadBytes(data));
    EXPECT_EQ(in.readSignedByte(), 3);
    EXPECT_EQ(in.readString(), "aaa_Tag");
    EXPECT_EQ(in.readFloat(), -12.5f);
    EXPECT_EQ(in.readInt(), -7);
    EXPECT_EQ(in.readString(), std::string(10000, 'z'));
    EXPECT_EQ(in.readByte(), 200);
    EXPECT_FALSE(in.failed());
}

TEST(ByteStreamRoundTrip, ThroughAFile) {
    char name[] = "/tmp/orva_bytestream_XXXXXX";
    // mkstemp replaces the XXXXXX in name and creates the file. Its descriptor is closed straight
    // away because ByteStream opens the file by name.
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        ByteStream out;
        ASSERT_TRUE(out.openWrite(name));
        EXPECT_EQ(out.remaining(), -1); // not a read stream
        out.writeInt(1);
        out.writeFloat(1.0f);
        out.writeString("level");
        out.writeByte(0x80);
        out.close();
        EXPECT_FALSE(out.failed());
        EXPECT_TRUE(out.bytes().empty()); // only memory writers keep bytes
    }
    ByteStream in;
    ASSERT_TRUE(in.openRead(name));
    // 18 bytes: int 4, float 4, the string's length prefix 4, "level" 5, and the byte 1.
    EXPECT_EQ(in.remaining(), 4 + 4 + 4 + 5 + 1);
    EXPECT_EQ(in.readInt(), 1);
    EXPECT_EQ(in.readFloat(), 1.0f);
    EXPECT_EQ(in.readString(), "level");
    EXPECT_EQ(in.readSignedByte(), -128);
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_FALSE(in.failed());
    // Reading past the end sets the failed flag, even on a stream that had no errors.
    in.readByte();
    EXPECT_TRUE(in.failed());
    in.close();
    unlink(name);
}

TEST(ByteStreamOpen, MissingFile) {
    ByteStream s;
    // A missing file makes openRead return false, leaves the stream unopened and failed, and later
    // reads give 0, "" and a remaining() of -1.
    EXPECT_FALSE(s.openRead("/nonexistent/dir/orva.qzb"));
    EXPECT_FALSE(s.isOpen());
    EXPECT_TRUE(s.failed());
    EXPECT_EQ(s.readInt(), 0);
    EXPECT_EQ(s.readString(), "");
    EXPECT_EQ(s.remaining(), -1);
    s.close(); // harmless
}

TEST(ByteStreamOpen, ReopeningClearsTheFlag) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{1}));
    // One byte cannot hold a 4-byte int, so this read fails. The reopen that follows must clear
    // the flag.
    s.readInt();
    EXPECT_TRUE(s.failed());
    ASSERT_TRUE(s.openReadBytes(Bytes{2, 0, 0, 0}));
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(s.readInt(), 2);
}

// ---- damaged input ----

TEST(ByteStreamDamaged, EmptyInput) {
    ByteStream s;
    // Empty input still opens. The first readByte returns 0 and fails.
    ASSERT_TRUE(s.openReadBytes(Bytes{}));
    EXPECT_EQ(s.remaining(), 0);
    EXPECT_EQ(s.readByte(), 0);
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamDamaged, TruncatedInt) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{0x11, 0x22, 0x33}));
    // Three bytes are one short of an int, so the read returns 0.
    EXPECT_EQ(s.readInt(), 0);
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamDamaged, TruncatedFloat) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{0x00, 0x00, 0x80}));
    float f = s.readFloat();
    // A failed float is +0. Its bit pattern is checked so that -0 would not pass.
    EXPECT_EQ(bitsOf(f), 0u);
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamDamaged, TruncatedLength) {
    ByteStream s;
    // Only 2 of the 4 length bytes are present.
    ASSERT_TRUE(s.openReadBytes(Bytes{0x05, 0x00}));
    EXPECT_EQ(s.readString(), "");
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamDamaged, TruncatedStringBody) {
    ByteStream s;
    // The length says 6, but only 3 body bytes follow. The partial text is not returned.
    ASSERT_TRUE(s.openReadBytes(Bytes{6, 0, 0, 0, 'a', 'b', 'c'}));
    EXPECT_EQ(s.readString(), "");
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamDamaged, NegativeStringLength) {
    ByteStream s;
    // 0xFFFFFFFF is a length of -1. The second stream's 0x80000000 is INT32_MIN, the most negative
    // length.
    ASSERT_TRUE(s.openReadBytes(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}));
    EXPECT_EQ(s.readString(), "");
    EXPECT_TRUE(s.failed());

    ByteStream t;
    ASSERT_TRUE(t.openReadBytes(Bytes{0x00, 0x00, 0x00, 0x80}));
    EXPECT_EQ(t.readString(), "");
    EXPECT_TRUE(t.failed());
}

TEST(ByteStreamDamaged, HugeStringLengthRefusedWithoutAllocating) {
    // A length of 0x7fffffff in a 10-byte input: refused by the remaining-size
    // check before anything is allocated (a 2 GiB allocation would show up as
    // std::bad_alloc or a slow test, not as a clean failure).
    ByteStream s;
    // The length is 0x7FFFFFFF, with only 6 bytes after it.
    ASSERT_TRUE(s.openReadBytes(Bytes{0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(s.remaining(), 10);
    std::string str;
    EXPECT_NO_THROW(str = s.readString());
    EXPECT_EQ(str, "");
    EXPECT_TRUE(s.failed());
    // The refusal consumed only the length.
    EXPECT_EQ(s.remaining(), 6);
}

TEST(ByteStreamDamaged, LengthOneMoreThanRemains) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{3, 0, 0, 0, 'a', 'b'}));
    EXPECT_EQ(s.readString(), "");
    EXPECT_TRUE(s.failed());

    ByteStream t; // exactly what remains is fine
    // A length of 2 with 2 bytes remaining is accepted, so the check only rejects lengths greater
    // than what remains.
    ASSERT_TRUE(t.openReadBytes(Bytes{2, 0, 0, 0, 'a', 'b'}));
    EXPECT_EQ(t.readString(), "ab");
    EXPECT_FALSE(t.failed());
}

TEST(ByteStreamDamaged, HugeLengthInAFile) {
    char name[] = "/tmp/orva_bytestream_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const uint8_t data[] = {0xFF, 0xFF, 0xFF, 0x7F, 'x', 'y', 'z', 0, 0, 0};
    // POSIX write returns the count written, which must be all 10 bytes.
    ASSERT_EQ(write(fd, data, sizeof data), ssize_t(sizeof data));
    ::close(fd);
    ByteStream s;
    ASSERT_TRUE(s.openRead(name));
    EXPECT_EQ(s.readString(), "");
    EXPECT_TRUE(s.failed());
    s.close();
    unlink(name);
}

TEST(ByteStreamDamaged, FailedFlagIsSticky) {
    ByteStream s;
    // The -1 length fails first. The 7, 0, 0, 0 after it would otherwise read as a valid int.
    ASSERT_TRUE(s.openReadBytes(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, 9}));
    EXPECT_EQ(s.readString(), ""); // negative length: failed
    EXPECT_TRUE(s.failed());
    // Good data follows, but the stream stays failed and reads give zero.
    EXPECT_EQ(s.readInt(), 0);
    EXPECT_TRUE(s.failed());
    EXPECT_EQ(s.readByte(), 0);
    EXPECT_EQ(s.readFloat(), 0.0f);
    EXPECT_EQ(s.readString(), "");
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamDamaged, MarkFailedIsSticky) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{1, 0, 0, 0}));
    // markFailed sets the same flag that a bad read does, and reads then return 0.
    s.markFailed();
    EXPECT_TRUE(s.failed());
    EXPECT_EQ(s.readInt(), 0);
    EXPECT_TRUE(s.failed());
}

// ---- failing writes ----

TEST(ByteStreamWriteFailure, WritingToAReadStreamFails) {
    ByteStream s;
    ASSERT_TRUE(s.openReadBytes(Bytes{1, 2, 3, 4}));
    // writeInt on a stream opened for reading sets failed.
    s.writeInt(5);
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamWriteFailure, ClosedStreamFails) {
    ByteStream s;
    // A stream that was never opened fails on its first write.
    s.writeByte(1);
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamWriteFailure, FullDiskIsReported) {
    // /dev/full accepts opening but every write to it fails for lack of space. Systems without it
    // skip these tests.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    ByteStream s;
    ASSERT_TRUE(s.openWrite("/dev/full"));
    // Enough to overflow the stdio buffer, so that some fwrite comes back short
    // or at the latest the final flush in close() fails.
    for (int i = 0; i < 100000 && !s.failed(); ++i)
        s.writeInt(i);
    s.close();
    EXPECT_TRUE(s.failed());
}

TEST(ByteStreamWriteFailure, FullDiskSmallWriteReportedAtClose) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    ByteStream s;
    ASSERT_TRUE(s.openWrite("/dev/full"));
    // A single int is too small to force a write before close, so only close() can report this
    // failure.
    s.writeInt(1); // stays in the stdio buffer
    s.close();     // the flush fails
    EXPECT_TRUE(s.failed());
}
