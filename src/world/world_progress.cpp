// The progress file, data/WORKING.qzt: save count, start level and start
// position, written by an export and read with the file set.
#include "bx_file.h"
#include "world_catalog.h"
#include "world_progress.h"
#include "world_record_files.h"

namespace morlin {

std::string WorldCatalog::progressYaml() const {
    YamlWriter out;
    out.beginMap();
    out.key("save count").integer(saveCount);
    out.key("start level").text(startLevel);
    out.key("start position").floats({startPosition.x, startPosition.y});
    out.endMap();
    return out.str();
}

// The progress values as one record so a failed read changes nothing.
struct Progress {
    int32_t saveCount = 0;
    std::string startLevel;
    float position[2] = {0, 0};

    void readYaml(const YAML::Node& node) {
        Progress read;
        read.saveCount = yamlInt(node, "save count");
        read.startLevel = yamlString(node, "start level");
        yamlCoordinates(node, "start position", read.position, 2);
        *this = read;
    }
};

bool progressFileUnreadable() {
    return fileExists(dataPath(PROGRESS_FILE)) && !readsAs<Progress>(dataPath(PROGRESS_FILE));
}

WorldReport WorldCatalog::readProgressFile(const std::string& path) {
    WorldReport report;
    report.succeeded = readProgressFile(path, report);
    return report;
}

bool WorldCatalog::readProgressFile(const std::string& path, WorldReport& report) {
    if (!fileExists(path)) {
        report.problem(path, "no progress file; keeping the current start level and position");
        return false;
    }
    Progress progress;
    if (!readYamlFile(path, progress, report))
        return false;
    saveCount = progress.saveCount;
    startLevel = progress.startLevel;
    startPosition = Vec2(progress.position[0], progress.position[1]);
    return true;
}

} // namespace morlin
