#include "world_code_check.h"

#include "script_host.h"
#include "script_names.h"

namespace {

// Compiles `source` in `host`; adds Lua's message under `origin` when it fails.
void compile(ScriptHost& host, const std::string& source, const std::string& origin,
             std::vector<morlin::WorldProblem>& problems) {
    host.defineGlobalChunk("orva_compiled_chunk", source);
    if (!host.lastError().empty()) problems.push_back({origin, host.lastError()});
    host.clearStack();
}

}  // namespace

// Every model is compiled, also one whose "run code" is off: switching it on
// is one click in the modeler, and its code should be sound by then.
std::vector<morlin::WorldProblem> checkWorldCode(const morlin::WorldCatalog& world, bool fileSet) {
    std::vector<morlin::WorldProblem> problems;
    ScriptHost host;
    for (const morlin::Model& model : world.models)
        compile(host, modelTableSource(model.tag, model.code), morlin::modelOrigin(model, fileSet), problems);
    for (const morlin::Level& level : world.levels) {
        for (const morlin::EventZone& zone : level.events) {
            compile(host, zoneFunctionSource(zone.tag, zone.code),
                    morlin::levelOrigin(level, fileSet) + ": zone " + zone.tag, problems);
        }
    }
    return problems;
}
