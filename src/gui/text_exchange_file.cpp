#include "text_exchange_file.h"

#include "bx_file.h"

const char* const textExchangeFileName = "txt_wndw_output.txt";

bool writeTextExchangeFile(const std::string& text) {
    // Written to a temporary file and renamed over the old one, so a write
    // that fails leaves the old file as it was.
    std::string error;
    return writeFileDurably(textExchangeFileName, text, error);
}

bool readTextExchangeFile(std::string& contents) {
    // A folder opens on some systems but cannot be read: that is no file to exchange with.
    std::string read;
    if (!readWholeFile(textExchangeFileName, read))
        return false;
    contents.swap(read);
    return true;
}
