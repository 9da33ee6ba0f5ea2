#include "script_api_support.h"


void registerScriptFunctions(ScriptHost& host, const std::vector<ScriptFunction>& functions) {
    for (const ScriptFunction& entry : functions) host.registerFunction(entry.name, entry.function);
}

ScriptRuntime& scriptRuntime() {
    return *ScriptRuntime::active();
}

float numberArgument(int i, int count) {
    return scriptRuntime().host.getNumber(i - count - 1);
}

int intArgument(int i, int count) {
    return truncateToInt(numberArgument(i, count));
}

std::string stringArgument(int i, int count) {
    return scriptRuntime().host.getString(i - count - 1);
}

bool boolArgument(int i, int count) {
    return scriptRuntime().host.getBool(i - count - 1);
}

int returnNumber(float x) {
    scriptRuntime().host.pushNumber(x);
    return 1;
}

int returnString(const std::string& s) {
    scriptRuntime().host.pushString(s);
    return 1;
}

int returnBool(bool b) {
    scriptRuntime().host.pushBool(b);
    return 1;
}

int numberProperty(float& field) {
    if (scriptRuntime().host.stackSize() == 0) return returnNumber(field);
    field = numberArgument(1, 1);
    return 0;
}
