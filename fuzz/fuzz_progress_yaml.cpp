// Fuzzes the progress file reader (WorldCatalog::readProgressFile, which reads
// a file as the game does). A refused file leaves the progress as it was; an
// accepted one writes a progress file that reads back to the same text.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "world_catalog.h"

namespace {

std::string scratchFile(const char* suffix) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/orva-fuzz-progress-" + std::to_string(getpid()) + suffix;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        std::abort();
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = scratchFile(".qzt");
    writeBytes(input, std::string(reinterpret_cast<const char*>(data), size));

    morlin::WorldCatalog catalog;
    catalog.saveCount = 7;
    catalog.startLevel = "before";
    std::string before = catalog.progressYaml();
    if (!catalog.readProgressFile(input)) {
        if (catalog.progressYaml() != before)
            std::abort(); // a refused file changed the progress
        return 0;
    }
    std::string written = catalog.progressYaml();
    writeBytes(input, written);
    morlin::WorldCatalog again;
    if (!again.readProgressFile(input) || again.progressYaml() != written) {
        std::fprintf(stderr, "progress does not read back:\n%s", written.c_str());
        std::abort();
    }
    return 0;
}
