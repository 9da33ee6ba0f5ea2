// The Lua names under which stored code lives, the source text that turns a
// model's or a zone's code into them, and the origins under which their
// errors are reported. Shared by the runtime and the world code check, so
// that the check compiles exactly what a level start compiles.
#pragma once
#include <string>

#include "event_zone.h"

// "ACTOR_" + tag: a model's table of functions, or an actor's own table.
std::string actorTableName(const std::string& tag);
// "EVENT_FUNCTION_" + tag: a zone's function.
std::string zoneFunctionName(const std::string& zoneTag);
// "EVENT_OBJECT_" + tag: a zone's own table, its `self`.
std::string zoneObjectName(const std::string& zoneTag);

// A model's code is the body of a table constructor.
std::string modelTableSource(const std::string& modelTag, const std::string& code);
// A zone's code is the body of a function of one parameter, `self`.
std::string zoneFunctionSource(const std::string& zoneTag, const std::string& code);

// "model <tag>", and "model <tag>, <function>" for a call of one of its functions.
std::string scriptOriginOfModel(const std::string& modelTag);
std::string scriptOriginOfModelFunction(const std::string& modelTag, const std::string& function);
// "level <tag>, zone <tag> at <x>, <y>": the zone's top-left corner, where the
// level editor shows its tag, so that a zone still named by its random tag
// can be found.
std::string scriptOriginOfZone(const std::string& levelTag, const morlin::EventZone& zone);
