// Fuzzes the level file reader (Level::readYaml on parsed text) and the
// writer's round trip of whatever it accepts.
#include "fuzz_yaml_round_trip.h"
#include "level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkYamlRoundTrip<morlin::Level>(data, size);
    return 0;
}
