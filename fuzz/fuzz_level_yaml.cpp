// Fuzzes the level file reader (Level::readYaml on parsed text) and the
// writer's round trip of whatever it accepts; and checks that the reader the
// loads use (Level::readYamlText, which reads the level's lists while the
// text is parsed) agrees with it: the same level, or the same error.
#include "fuzz_yaml_round_trip.h"
#include "level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkYamlRoundTrip<morlin::Level>(data, size);
    checkTextReaderAgrees<morlin::Level>(data, size);
    return 0;
}
