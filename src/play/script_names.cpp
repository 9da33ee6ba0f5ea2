#include "script_names.h"

std::string actorTableName(const std::string& tag) {
    return "ACTOR_" + tag;
}

std::string zoneFunctionName(const std::string& zoneTag) {
    return "EVENT_FUNCTION_" + zoneTag;
}

std::string zoneObjectName(const std::string& zoneTag) {
    return "EVENT_OBJECT_" + zoneTag;
}

std::string modelTableSource(const std::string& modelTag, const std::string& code) {
    return actorTableName(modelTag) + " = { " + code + " }";
}

// The line breaks keep a trailing comment in the code from swallowing "end".
std::string zoneFunctionSource(const std::string& zoneTag, const std::string& code) {
    return "function " + zoneFunctionName(zoneTag) + " (self)\n" + code + "\nend";
}

std::string scriptOriginOfModel(const std::string& modelTag) {
    return "model " + modelTag;
}

std::string scriptOriginOfModelFunction(const std::string& modelTag, const std::string& function) {
    return scriptOriginOfModel(modelTag) + ", " + function;
}

std::string scriptOriginOfZone(const std::string& levelTag, const std::string& zoneTag) {
    return "level " + levelTag + ", zone " + zoneTag;
}
