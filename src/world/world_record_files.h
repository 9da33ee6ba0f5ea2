// Reading and listing the world's record files: one model, level or progress
// file at a time, each problem reported with its file and position.
#pragma once
#include <string>

#include "bx_file.h"
#include "directory_listing.h"
#include "level.h"
#include "model.h"
#include "world_paths.h"
#include "world_report.h"
#include "yaml_read.h"
#include "yaml_writer.h"

namespace morlin {

// Lists one of the world's folders (or a staging folder) with one extension.
// A folder that exists but cannot be listed is reported and gives false: it
// is never taken for an empty one, whose files a save would then drop.
bool listWorldFolder(const std::string& folder, const std::string& extension, DirectoryListing& listing,
                     WorldReport& report);

// Reports a reader's error as "path:LINE:COLUMN: message", or "path: message"
// where the position is unknown (an empty file has no node to point at).
void reportYamlError(const std::string& path, const YamlError& error, WorldReport& report);

// A record's YAML document text.
template <class T>
std::string yamlDocument(const T& record) {
    YamlWriter out;
    record.writeYaml(out);
    return out.str();
}

// Reads a record from the text of its file; levels and models read their
// lists while the text is parsed, without a node for each entry.
template <class T>
void readRecordText(T& record, const std::string& text) {
    record.readYaml(parseYaml(text));
}

inline void readRecordText(Level& record, const std::string& text) { record.readYamlText(text); }
inline void readRecordText(Model& record, const std::string& text) { record.readYamlText(text); }

// Reads one YAML file into `record`; a file that cannot be read or parsed is
// reported with its position and leaves `record` untouched.
template <class T>
bool readYamlFile(const std::string& path, T& record, WorldReport& report) {
    std::string text, error;
    if (!readRegularFile(path, MAX_FILE_BYTES, text, error)) {
        report.problem(path, error);
        return false;
    }
    try {
        readRecordText(record, text);
        return true;
    } catch (const YamlError& e) {
        reportYamlError(path, e, report);
        return false;
    }
}

// Whether the file reads as a record of type T, saying nothing either way.
template <class T>
bool readsAs(const std::string& path) {
    WorldReport ignored;
    T record;
    return readYamlFile(path, record, ignored);
}

} // namespace morlin
