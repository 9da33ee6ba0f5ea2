/*
 * Turns folder-listing failures and YAML reader errors into WorldReport problems, each tagged with
 * its path, so callers test a bool and read the report for why.
 */
#include "world_record_files.h"

namespace morlin {

bool listWorldFolder(const std::string& folder, const std::string& extension, DirectoryListing& listing,
                     WorldReport& report) {
    listing.clear();
    listing.addExtension(extension);
    listing.list(folder);
    if (listing.failed())
        report.problem(dataPath(folder), listing.error);
    return !listing.failed();
}

void reportYamlError(const std::string& path, const YamlError& error, WorldReport& report) {
    // A line of 0 means no position is known.
    if (error.line > 0)
        report.problem(path + ":" + std::to_string(error.line) + ":" + std::to_string(error.column), error.message);
    else
        report.problem(path, error.message);
}

} // namespace morlin
