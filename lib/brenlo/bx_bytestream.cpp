// Little-endian byte streams.
#include "bx_bytestream.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Closing releases the file handle and any memory buffer.
ByteStream::~ByteStream() { close(); }

// Clears the kept writer output, so bytes() never returns a previous stream's data. fail is reset
// from the result of fopen, so a new open clears an earlier failure.
bool ByteStream::openFile(const std::string& path, const char* mode) {
    close();
    memoryKept.clear();
    file = std::fopen(path.c_str(), mode);
    fail = (file == nullptr);
    return file != nullptr;
}

// Finds the end by seeking there and back. For example, a fresh 100-byte file gives start 0 and
// endPos 100. If the seek back fails, the position is unknown, so endPos stays -1.
void ByteStream::measure() {
    endPos = -1;
    if (!file)
        return;
    long start = std::ftell(file);
    if (start < 0)
        return; // not seekable (a pipe): remaining() stays unknown
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long end = std::ftell(file);
        if (end >= 0)
            endPos = end;
    }
    if (std::fseek(file, start, SEEK_SET) != 0)
        endPos = -1;
}

bool ByteStream::openRead(const std::string& path) {
    if (!openFile(path, "rb"))
        return false;
    measure();
    return true;
}

bool ByteStream::openWrite(const std::string& path) { return openFile(path, "wb"); }

// The bytes are copied into memoryIn, so the caller's vector may go away. fmemopen reads straight
// from memoryIn's buffer, which must therefore not change until close. endPos is known without
// seeking.
bool ByteStream::openReadBytes(const std::vector<uint8_t>& bytes) {
    close();
    memoryKept.clear();
    memoryIn = bytes;
    // fmemopen needs a real buffer even for no bytes at all.
    static unsigned char emptyBuffer[1] = {0};
    void* buffer = memoryIn.empty() ? static_cast<void*>(emptyBuffer) : static_cast<void*>(memoryIn.data());
    file = fmemopen(buffer, memoryIn.size(), "rb");
    fail = (file == nullptr);
    endPos = file ? long(memoryIn.size()) : -1;
    return file != nullptr;
}

bool ByteStream::openWriteBytes() {
    close();
    memoryKept.clear();
    memoryOut = nullptr;
    memoryOutSize = 0;
    // open_memstream allocates memoryOut and updates the pointer and size on each fflush and
    // fclose. That buffer is freed here in close.
    file = open_memstream(&memoryOut, &memoryOutSize);
    memoryWriter = (file != nullptr);
    fail = (file == nullptr);
    return file != nullptr;
}

void ByteStream::close() {
    if (file) {
        if (std::fclose(file) != 0)
            fail = true; // buffered data could not be written (full disk)
        file = nullptr;
    }
    if (memoryWriter) {
        // fclose has updated memoryOut and memoryOutSize a last time.
        if (memoryOut)
            memoryKept.assign(memoryOut, memoryOut + memoryOutSize);
        std::free(memoryOut);
        memoryOut = nullptr;
        memoryOutSize = 0;
        memoryWriter = false;
    }
    // memoryIn is released only after the fclose above, because the memory reader reads from its
    // buffer until then.
    memoryIn.clear();
    memoryIn.shrink_to_fit();
    endPos = -1;
}

// While the memory writer is open, the flush brings memoryOut and memoryOutSize up to date and a
// copy is returned. After close, the output kept by close is returned. File streams and readers
// return an empty vector, since each open clears memoryKept.
std::vector<uint8_t> ByteStream::bytes() {
    if (memoryWriter && file) {
        if (std::fflush(file) != 0)
            fail = true;
        if (!memoryOut)
            return std::vector<uint8_t>();
        return std::vector<uint8_t>(memoryOut, memoryOut + memoryOutSize);
    }
    return memoryKept;
}

// For example, endPos 10 and position 4 give 6. A position past endPos gives 0 rather than a
// negative count.
long ByteStream::remaining() {
    if (!file || endPos < 0)
        return -1;
    long pos = std::ftell(file);
    if (pos < 0)
        return -1;
    return pos >= endPos ? 0 : endPos - pos;
}

// out is zeroed first, so any failed read yields zeros. Once fail is set, every later read fails
// without touching the file. Reading into tmp keeps the bytes of a short read out of out. Requests
// over 8 bytes are refused; the readers here ask for at most 4.
bool ByteStream::readRaw(void* out, size_t n) {
    std::memset(out, 0, n);
    if (!file || fail) {
        fail = true;
        return false;
    }
    unsigned char tmp[8];
    if (n > sizeof tmp) {
        fail = true;
        return false;
    }
    if (std::fread(tmp, 1, n, file) != n) {
        fail = true; // past the end or a read error: the value reads as zero
        return false;
    }
    std::memcpy(out, tmp, n);
    return true;
}

void ByteStream::writeRaw(const void* in, size_t n) {
    if (!file || fail) {
        fail = true;
        return;
    }
    // Stops an empty write here, so writeString of "" writes only its length.
    if (n == 0)
        return;
    if (std::fwrite(in, 1, n, file) != n)
        fail = true;
}

int32_t ByteStream::readInt() {
    unsigned char b[4];
    if (!readRaw(b, 4))
        return 0;
    // Assembled low byte first, whatever the host's byte order. memcpy reinterprets the bits, so
    // 01 00 00 80 gives 0x80000001, that is -2147483647.
    uint32_t u = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

float ByteStream::readFloat() {
    unsigned char b[4];
    if (!readRaw(b, 4))
        return 0.0f;
    uint32_t u = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

uint8_t ByteStream::readByte() {
    unsigned char b = 0;
    if (!readRaw(&b, 1))
        return 0;
    return b;
}

// Reinterprets the byte, so 0xFF reads as -1.
int8_t ByteStream::readSignedByte() { return int8_t(readByte()); }

// Reads an int32 length and then that many bytes. A negative length is refused, and so is one
// longer than the bytes left, when that count is known.
std::string ByteStream::readString() {
    int32_t n = readInt();
    if (fail)
        return std::string();
    if (n < 0) {
        fail = true;
        return std::string();
    }
    long left = remaining();
    if (left >= 0 && long(n) > left) {
        fail = true; // longer than the file: refused before anything is allocated
        return std::string();
    }
    // Read in bounded chunks, so that even a stream of unknown size never
    // allocates more than it actually delivers.
    std::string s;
    size_t want = size_t(n);
    char chunk[4096];
    while (want > 0) {
        size_t part = want < sizeof chunk ? want : sizeof chunk;
        // A short read discards the partial string, and the stream stays failed.
        if (std::fread(chunk, 1, part, file) != part) {
            fail = true;
            return std::string();
        }
        s.append(chunk, part);
        want -= part;
    }
    // The bytes after the first NUL are consumed but dropped. For example, length 5 over "ab\0cd"
    // returns "ab" and the stream advances 9 bytes.
    size_t zero = s.find('\0');
    if (zero != std::string::npos)
        s.resize(zero);
    return s;
}

void ByteStream::writeInt(int32_t v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    // Low byte first, so 0x01020304 is written as 04 03 02 01.
    unsigned char b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    writeRaw(b, 4);
}

void ByteStream::writeFloat(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    unsigned char b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    writeRaw(b, 4);
}

void ByteStream::writeByte(uint8_t v) { writeRaw(&v, 1); }

void ByteStream::writeString(const std::string& s) {
    // A string that is too long writes nothing at all, not even a length.
    if (s.size() > size_t(std::numeric_limits<int32_t>::max())) {
        fail = true; // its length cannot be written as an int32
        return;
    }
    writeInt(int32_t(s.size()));
    // Embedded NULs are written as they are; readString cuts the text at the first one when it
    // reads the string back.
    writeRaw(s.data(), s.size());
}
