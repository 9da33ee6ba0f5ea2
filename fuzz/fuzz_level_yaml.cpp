// Fuzzes the level file reader (Level::readYaml on parsed text) and the
// writer's round trip of whatever it accepts; and checks that the reader the
// loads use (Level::readYamlText, which reads the frame's walls while the
// text is parsed) agrees with it: the same level, or the same error.
#include <cstdio>
#include <cstdlib>

#include "fuzz_yaml_round_trip.h"
#include "level.h"

namespace {

// The level a read gives, as written text, or its error.
template <class Read>
std::string resultOf(Read read) {
    morlin::Level level;
    try {
        read(level);
    } catch (const YamlError& e) {
        return std::string("refused: ") + e.what();
    }
    return yamlTextOf(level);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkYamlRoundTrip<morlin::Level>(data, size);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string byText = resultOf([&](morlin::Level& level) { level.readYamlText(text); });
    std::string byTree = resultOf([&](morlin::Level& level) { level.readYaml(parseYaml(text)); });
    if (byText != byTree) {
        std::fprintf(stderr, "the text reader and the node tree differ:\n%s\n---\n%s\n", byText.c_str(),
                     byTree.c_str());
        std::abort();
    }
    return 0;
}
