// Renaming a level or a model by tag: the rename log that records every
// rename (scripts that name the old tag are fixed by hand from it) and the
// rule that turns a tag already in use into a fresh one.
#pragma once
#include <string>
#include <vector>

#include "bx_text.h"

namespace morlin {

extern const char* const renameLogPath;      // "data/rename_list.txt"

// Appends "<kind>:\n<old>\n    ->\n<new>\n\n\n" to the rename log. A log that
// cannot be opened is skipped (false): the rename itself goes ahead anyway.
bool appendRenameLog(const std::string& kind, const std::string& oldTag, const std::string& newTag);

// Walks the records in order; whenever one has `tag`, `tag` becomes
// "tag_already_taken_" and a random tag, and the walk goes on with the new
// value. True if the tag was taken.
template <class Record>
bool replaceTakenTag(const std::vector<Record>& records, std::string& tag) {
    bool taken = false;
    for (const Record& record : records)
        if (record.tag == tag) {
            tag = "tag_already_taken_" + randomTag(5);
            taken = true;
        }
    return taken;
}

} // namespace morlin
