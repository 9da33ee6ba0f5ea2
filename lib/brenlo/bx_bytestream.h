// Little-endian binary streams over a C FILE, the primitives every binary
// record of the world is written with.
//
// Damaged input never crashes or allocates wildly: a read past the end returns
// zero (or an empty string) and marks the stream failed, and a string length
// that is negative or longer than what remains of the file is refused the same
// way. Once failed, a stream stays failed until it is opened again, and later
// reads return zero without reading. A short write (and a failing close) marks
// a writer failed, so a saver can report a full disk. Readers test failed() to
// reject a damaged record.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ByteStream {
public:
    ByteStream() = default;
    ~ByteStream();
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Opening closes any previous file; afterwards the stream is failed exactly
    // when the open failed. Each returns isOpen().
    bool openRead(const std::string& path);        // fopen(path, "rb")
    bool openWrite(const std::string& path);       // fopen(path, "wb")
    bool openReadBytes(const std::vector<uint8_t>& bytes); // read from a copy of bytes
    bool openWriteBytes();                         // write into memory; see bytes()
    void close();                                  // fclose; a memory writer keeps its bytes; a failed
                                                   // fclose (data not written) marks the stream failed

    bool isOpen() const { return file != nullptr; }
    bool failed() const { return fail; }           // a read or write went wrong
    void markFailed() { fail = true; }             // a reader found a value it cannot accept
    FILE* handle() const { return file; }          // the FILE, for flushing and syncing
    std::vector<uint8_t> bytes();                  // what a memory writer has written so far

    int32_t readInt();                             // 4 bytes, little-endian
    float readFloat();                             // 4 bytes, IEEE-754 single, little-endian
    uint8_t readByte();                            // 1 byte
    int8_t readSignedByte();                       // 1 byte, sign-extended
    std::string readString();                      // int32 length n, n bytes, cut at the first zero

    void writeInt(int32_t v);
    void writeFloat(float v);
    void writeByte(uint8_t v);
    void writeString(const std::string& s);        // int32 length, then the bytes, no terminator

    long remaining();                              // bytes left to read, -1 if unknown (writers, pipes)

private:
    bool readRaw(void* out, size_t n);
    void writeRaw(const void* in, size_t n);

    bool openFile(const std::string& path, const char* mode);
    void measure();                                // endPos from the size of the file at open

    FILE* file = nullptr;
    bool fail = false;
    long endPos = -1;                              // size of a read stream taken at open, -1 if unknown
    bool memoryWriter = false;                     // opened by openWriteBytes
    std::vector<uint8_t> memoryIn;                 // backing store of openReadBytes
    char* memoryOut = nullptr;                     // backing store of openWriteBytes
    size_t memoryOutSize = 0;
    std::vector<uint8_t> memoryKept;               // a closed memory writer's bytes
};
