/*
 * Appends one entry to the rename log, opening the file in append mode and closing it on each
 * call.
 */
#include "rename_log.h"

#include <cstdio>

namespace morlin {

const char* const renameLogPath = "data/rename_list.txt";

bool appendRenameLog(const std::string& kind, const std::string& oldTag, const std::string& newTag) {
    std::FILE* log = std::fopen(renameLogPath, "a");
    if (!log)
        return false;
    std::string entry = kind + ":\n" + oldTag + "\n    ->\n" + newTag + "\n\n\n";
    bool written = std::fwrite(entry.data(), 1, entry.size(), log) == entry.size();
    // fclose runs first, so the file is closed either way; the result is false on a short write or
    // a failed close.
    return std::fclose(log) == 0 && written;
}

} // namespace morlin
