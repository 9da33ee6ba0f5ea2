#include "text_exchange_file.h"

#include <cstdio>

const char* const textExchangeFileName = "txt_wndw_output.txt";

// Staged copy of the exchange file; renamed over it once complete.
static const char* const stagedFileName = "txt_wndw_output.txt.part";

// Writes all of `text` to a new file at `path`; false if any byte did not reach it.
static bool writeWholeFile(const char* path, const std::string& text) {
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    written = std::fflush(out) == 0 && written;
    return std::fclose(out) == 0 && written;
}

bool writeTextExchangeFile(const std::string& text) {
    if (writeWholeFile(stagedFileName, text) && std::rename(stagedFileName, textExchangeFileName) == 0)
        return true;
    std::remove(stagedFileName);
    return false;
}

bool readTextExchangeFile(std::string& contents) {
    FILE* in = std::fopen(textExchangeFileName, "rb");
    if (!in)
        return false;
    std::string read;
    char piece[1000];
    size_t got;
    while ((got = std::fread(piece, 1, sizeof piece, in)) > 0)
        read.append(piece, got);
    // A folder opens on some systems but cannot be read: that is no file to exchange with.
    bool readable = !std::ferror(in);
    std::fclose(in);
    if (readable)
        contents.swap(read);
    return readable;
}
