// Fuzzes the model file reader (Model::readYaml on parsed text) and the
// writer's round trip of whatever it accepts; and checks that the reader the
// loads use (Model::readYamlText, which reads the frames with their walls and
// lights while the text is parsed) agrees with it.
#include "fuzz_yaml_round_trip.h"
#include "model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkYamlRoundTrip<morlin::Model>(data, size);
    checkTextReaderAgrees<morlin::Model>(data, size);
    return 0;
}
