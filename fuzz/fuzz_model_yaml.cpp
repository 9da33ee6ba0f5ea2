// Fuzzes the model file reader (Model::readYaml on parsed text) and the
// writer's round trip of whatever it accepts.
#include "fuzz_yaml_round_trip.h"
#include "model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkYamlRoundTrip<morlin::Model>(data, size);
    return 0;
}
