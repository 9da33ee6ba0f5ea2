#include "script_runtime.h"

#include <vector>

#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "script_names.h"
#include "script_world_api.h"

namespace {

ScriptRuntime* activeRuntime = nullptr;

// A helper for the scripts: true when two tables hold the same keys with
// equal values, compared one level deep.
const char* const kTableCompareSource =
    "function table_compare( tbl1, tbl2 ) for k, v in pairs( tbl1 ) do if ( tbl2[k] ~= v ) then "
    "return false end end for k, v in pairs( tbl2 ) do if ( tbl1[k] ~= v ) then return false end "
    "end return true end";

}  // namespace

bool actorRunsCode(const morlin::Actor& actor) {
    return actor.model != nullptr && actor.model->runCode;
}

// A runtime that goes away must not be reached by a script function later.
ScriptRuntime::~ScriptRuntime() {
    if (activeRuntime == this) activeRuntime = nullptr;
}

ScriptRuntime* ScriptRuntime::active() {
    return activeRuntime;
}

void ScriptRuntime::makeActive() {
    activeRuntime = this;
}

void ScriptRuntime::setup(morlin::WorldCatalog& world_) {
    makeActive();
    world = &world_;
    host.newGlobalTable("game");
    host.runString(kTableCompareSource);
    registerWorldFunctions(host);
    defineModelTables();

    // Only the actors stored in the world are initialised here: an `init`
    // that adds an actor has already initialised it through `actor_add`, and
    // a second `init` would give it another tag and run its code twice.
    std::vector<std::size_t> storedActors;
    for (const morlin::Level& level : world->levels) storedActors.push_back(level.actors.size());
    for (std::size_t l = 0; l < world->levels.size(); ++l) {
        morlin::Level& level = world->levels[l];
        for (std::size_t i = 0; i < storedActors[l]; ++i) initActor(level, i);
        defineZones(level);
    }

    currentZone = nullptr;
    me_.clear();
    selectedLevel = nullptr;
    selectedLevelName.clear();
    selectedReceiver = 0;
    startTicks = ticks();
}

// A model whose code does not compile or run gets no table; its actors' calls
// then fail, each reported once.
void ScriptRuntime::defineModelTables() {
    for (const morlin::Model& model : world->models) {
        if (!model.runCode) continue;
        if (host.runStringStatus(modelTableSource(model.tag, model.code)) != 0)
            host.reportLastError(scriptOriginOfModel(model.tag));
        host.clearStack();
    }
}

// A zone whose code does not compile leaves its message on the stack and
// has no function; its table is made either way.
void ScriptRuntime::defineZones(morlin::Level& level) {
    for (const morlin::EventZone& zone : level.events) {
        if (host.runStringStatus(zoneFunctionSource(zone.tag, zone.code)) != 0)
            host.reportLastError(scriptOriginOfZone(level.tag, zone.tag));
        host.newGlobalTable(zoneObjectName(zone.tag));
    }
}

std::string ScriptRuntime::initActor(morlin::Level& level, std::size_t index) {
    morlin::Actor& actor = level.actors.at(index);
    actor.newTag();
    const std::string tag = actor.tag;
    host.newGlobalTable(actorTableName(tag));
    if (!actorRunsCode(actor)) return tag;

    ActorHandle savedMe = me_;
    ActorHandle savedSelection = selectedActor_;
    me_ = ActorHandle(level, index);
    selectedActor_ = me_;
    callActorFunction(level, index, "init");
    me_ = savedMe;
    selectedActor_ = savedSelection;
    return tag;
}

void ScriptRuntime::frame(bool zoneTests) {
    makeActive();
    morlin::Level* level = currentLevel();
    if (!level) return;
    if (zoneTests) {
        fireZones(*level);
        currentZone = nullptr;
        me_.clear();
    }
    removeFinishedActors(*level);
    runActorFunctions(*level);
    removeMarkedActors(*level);
}

// Zones are never added or removed during play, so the zone reference stays
// good through its own call.
void ScriptRuntime::fireZones(morlin::Level& level) {
    if (!playerPos) return;
    for (morlin::EventZone& zone : level.events) {
        if (!zone.enabled || !zone.contains(playerPos->x, playerPos->y)) continue;
        currentZone = &zone;
        selectedLevel = &level;
        selectedLevelName = level.tag;
        selectedReceiver = 0;
        host.pushGlobal(zoneFunctionName(zone.tag));
        host.pushGlobal(zoneObjectName(zone.tag));
        if (host.callPushed(1) != 0) host.reportLastError(scriptOriginOfZone(level.tag, zone.tag));
    }
}

// An actor of a play-once model goes as soon as its animation has finished
// one pass.
void ScriptRuntime::removeFinishedActors(morlin::Level& level) {
    for (std::size_t i = 0; i < level.actors.size();) {
        const morlin::Actor& actor = level.actors[i];
        if (actor.model && actor.model->playOnce && actor.loopCount != 0) eraseActor(level, i);
        else ++i;
    }
}

// The length is read again after every actor, so actors that scripts add
// during the pass are visited in the same pass. Scripts only append during
// the pass, so index k keeps naming the same actor; the actor itself is
// looked up afresh after every call because the list may have reallocated.
void ScriptRuntime::runActorFunctions(morlin::Level& level) {
    for (std::size_t k = 0; k < level.actors.size(); ++k) {
        me_ = ActorHandle(level, k);
        if (!actorRunsCode(level.actors[k]) || level.actors[k].remove) continue;
        selectedActor_ = me_;
        callActorFunction(level, k, "update");

        me_ = ActorHandle(level, k);
        if (level.actors[k].frameChanged && !level.actors[k].remove) {
            level.actors[k].frameChanged = false;
            callActorFunction(level, k, "frame");
        }

        me_ = ActorHandle(level, k);
        if (level.actors[k].collided && !level.actors[k].remove) {
            level.actors[k].collided = false;
            callActorFunction(level, k, "collision");
        }
    }
}

// From the last to the first, so that removing one does not move the
// actors still to be looked at.
void ScriptRuntime::removeMarkedActors(morlin::Level& level) {
    for (std::size_t i = level.actors.size(); i > 0; --i) {
        if (level.actors[i - 1].remove) eraseActor(level, i - 1);
    }
}

// The names are copied first: the call may add actors and move the list.
void ScriptRuntime::callActorFunction(morlin::Level& level, std::size_t index, const char* function) {
    const std::string modelTag = level.actors[index].modelTag;
    const std::string actorTable = actorTableName(level.actors[index].tag);
    host.pushTableField(actorTableName(modelTag), function);
    host.pushGlobal(actorTable);
    if (host.callPushed(1) != 0) host.reportLastError(scriptOriginOfModelFunction(modelTag, function));
}

void ScriptRuntime::eraseActor(morlin::Level& level, std::size_t index) {
    host.setGlobalNil(actorTableName(level.actors[index].tag));
    level.actors.erase(level.actors.begin() + static_cast<std::ptrdiff_t>(index));
}

// A caption set by `actor_text` starts almost transparent and eases towards
// opaque a quarter of the way each frame.
void ScriptRuntime::drawCaptions() {
    morlin::Level* level = currentLevel();
    if (!level) return;
    for (morlin::Actor& actor : level->actors) {
        if (actor.caption.empty()) continue;
        actor.captionAlpha = lerp(actor.captionAlpha, 253.0f, 0.25f);
        setColorRGBA(actor.captionColor[0], actor.captionColor[1], actor.captionColor[2], actor.captionAlpha);
        drawText(actor.caption, actor.position.x, actor.position.y);
    }
}

void ScriptRuntime::setPlayerPosition(Vec2* position) {
    playerPos = position;
}

void ScriptRuntime::selectActor(morlin::Level& level, std::size_t index) {
    selectedActor_ = ActorHandle(level, index);
}

morlin::Level* ScriptRuntime::currentLevel() const {
    return world ? &world->currentLevel() : nullptr;
}
