#include "script_runtime.h"

#include <cstdio>
#include <vector>

#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "script_names.h"

namespace {

// A helper for the scripts: true when two tables hold the same keys with
// equal values, compared one level deep.
const char* const kTableCompareSource =
    "function table_compare( tbl1, tbl2 ) for k, v in pairs( tbl1 ) do if ( tbl2[k] ~= v ) then "
    "return false end end for k, v in pairs( tbl2 ) do if ( tbl1[k] ~= v ) then return false end "
    "end return true end";

// The functions an actor's model may have, in the order the pass calls them.
const char* const kActorSteps[] = {"update", "frame", "collision"};
constexpr int kStepCount = 3;

// Stack slots of the actor pass batch: its argument, the two name caches and
// the three function names.
constexpr int kSlotModelNames = 2;
constexpr int kSlotActorNames = 3;
constexpr int kSlotFirstStepName = 4;
constexpr int kPassSlots = kSlotFirstStepName + kStepCount - 1;

void writeOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// With a model's table (or whatever its global holds) on top, replaces it by
// its field named by the string at `nameSlot`, raw like the host's lookups:
// a model's functions are the fields of its own table. A missing table or
// function is named on standard output, as ScriptHost::pushTableField does,
// and the call of nil that follows fails like any other.
void replaceTableByFunction(lua_State* state, const morlin::Actor& actor, const char* function, int nameSlot) {
    if (lua_istable(state, -1)) {
        lua_pushvalue(state, nameSlot);
        lua_rawget(state, -2);
    } else {
        writeOut("\"" + actorTableName(actor.modelTag) + "\" is not a table.");
        lua_pushnil(state);
    }
    if (!lua_isfunction(state, -1)) writeOut(std::string("\"") + function + "\" is not a function.");
    lua_replace(state, -2);
}

}  // namespace

bool actorRunsCode(const morlin::Actor& actor) {
    return actor.model != nullptr && actor.model->runCode;
}

void pushActorTableByTag(lua_State* state, const std::string& tag) {
    lua_pushliteral(state, "ACTOR_");
    lua_pushlstring(state, tag.data(), tag.size());
    lua_concat(state, 2);
    lua_rawget(state, LUA_GLOBALSINDEX);
}

void ScriptRuntime::setup(morlin::WorldCatalog& world_) {
    world = &world_;
    host.newGlobalTable("game");
    host.runString(kTableCompareSource);
    host.registerFunctions(worldFunctions, this);
    defineModelTables();
    makeNameCaches();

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
    clearMe();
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
            host.reportLastError(scriptOriginOfZone(level.tag, zone));
        host.newGlobalTable(zoneObjectName(zone.tag));
    }
}

// The table is made inside the protected call too: inside a script function
// (`actor_add`) a memory error may come from any allocation.
void ScriptRuntime::initActor(morlin::Level& level, std::size_t index) {
    morlin::Actor& actor = level.actors.at(index);
    actor.newTag();
    ActorInit init{&level, index, actorRunsCode(actor)};
    const Focus saved = focus_;
    if (init.callInit) {
        focus_.me = ActorHandle(level, index);
        focus_.meIsPassActor = false;
        focus_.selectionIsMe = true;
    }
    if (host.callBatch(initActorCall, &init) != 0)
        host.reportLastError(scriptOriginOfModelFunction(level.actors[index].modelTag, "init"));
    focus_ = saved;
}

void ScriptRuntime::frame(bool zoneTests) {
    morlin::Level* level = currentLevel();
    if (!level) return;
    if (zoneTests) {
        fireZones(*level);
        currentZone = nullptr;
        clearMe();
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
        if (!zone.enabled || !zone.contains(playerPos->x, playerPos->y) || runawayZones_.count(&zone)) continue;
        currentZone = &zone;
        selectedLevel = &level;
        selectedLevelName = level.tag;
        selectedReceiver = 0;
        host.pushGlobal(zoneFunctionName(zone.tag));
        host.pushGlobal(zoneObjectName(zone.tag));
        if (host.callPushed(1) != 0 && reportFailure(scriptOriginOfZone(level.tag, zone)))
            runawayZones_.insert(&zone);
    }
}

bool ScriptRuntime::reportFailure(const std::string& origin) {
    if (!host.lastCallRanOutOfBudget()) {
        host.reportLastError(origin);
        return false;
    }
    host.reportError(origin, host.lastError() + " (not run again until the level starts again)");
    return true;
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

// Every actor's functions run in as few protected calls as there are
// failures plus one. After a failure the pass goes on with the next step of
// the same actor, as if each function had had a protected call of its own.
void ScriptRuntime::runActorFunctions(morlin::Level& level) {
    passLevel_ = &level;
    passIndex_ = 0;
    passStep_ = 0;
    while (host.callBatch(actorPassBatch, this) != 0) {
        lua_pop(host.luaState(), 1);
        if (passIndex_ >= level.actors.size()) {
            // The batch failed before reaching an actor (no room on the stack).
            host.reportLastError("actor pass");
            break;
        }
        const morlin::Actor& actor = level.actors[passIndex_];
        if (reportFailure(scriptOriginOfModelFunction(actor.modelTag, kActorSteps[passStep_])))
            runawayActorSteps_[passStep_].insert(actor.tag);
        if (++passStep_ == kStepCount) {
            passStep_ = 0;
            ++passIndex_;
        }
    }
    pinMe();
    passLevel_ = nullptr;
}

int ScriptRuntime::actorPassBatch(lua_State* state) {
    static_cast<ScriptRuntime*>(lua_touserdata(state, 1))->continueActorPass(state);
    return 0;
}

// Runs under lua_call's longjmp: no object that needs destroying may be alive
// across a call, so strings live in members and temporaries only.
//
// The length is read again after every actor, so actors that scripts add
// during the pass are visited in the same pass. Scripts only append during
// the pass, so index k keeps naming the same actor; the actor itself is
// looked up afresh after every call because the list may have reallocated.
void ScriptRuntime::continueActorPass(lua_State* state) {
    luaL_checkstack(state, kPassSlots + 4, "actor pass");
    lua_settop(state, 1);
    lua_rawgeti(state, LUA_REGISTRYINDEX, modelNamesRef_);
    lua_rawgeti(state, LUA_REGISTRYINDEX, actorNamesRef_);
    for (const char* step : kActorSteps) lua_pushstring(state, step);

    // `me` names actor k through all three steps: the only other code that
    // moves it (an `init` run by `actor_add`) puts it back before returning.
    // An actor's update starts with `me` selected; an actor that runs no
    // update leaves the selection where it was.
    morlin::Level& level = *passLevel_;
    if (passStep_ != 0 && passIndex_ < level.actors.size()) setMeToPassActor(passIndex_);
    for (; passIndex_ < level.actors.size(); ++passIndex_, passStep_ = 0) {
        const std::size_t k = passIndex_;
        if (passStep_ == 0) {
            if (!actorRunsCode(level.actors[k]) || level.actors[k].remove) {
                setMeToPassActor(k);
                continue;
            }
            focus_.meIsPassActor = true;
            focus_.passMe = k;
            focus_.selectionIsMe = true;
            callActorStep(state, level, k, 0);
            passStep_ = 1;
        }
        if (passStep_ == 1) {
            if (level.actors[k].frameChanged && !level.actors[k].remove) {
                level.actors[k].frameChanged = false;
                callActorStep(state, level, k, 1);
            }
            passStep_ = 2;
        }
        if (level.actors[k].collided && !level.actors[k].remove) {
            level.actors[k].collided = false;
            callActorStep(state, level, k, 2);
        }
    }
}

void ScriptRuntime::callActorStep(lua_State* state, morlin::Level& level, std::size_t index, int step) {
    if (!runawayActorSteps_[step].empty() && runawayActorSteps_[step].count(level.actors[index].tag)) return;
    pushModelTable(state, level.actors[index]);
    replaceTableByFunction(state, level.actors[index], kActorSteps[step], kSlotFirstStepName + step);
    pushActorTable(state, level, index);
    host.armInstructionBudget();
    lua_call(state, 1, 0);
}

// Actors run code only when linked, so the model lies in the world's list.
void ScriptRuntime::pushModelTable(lua_State* state, const morlin::Actor& actor) {
    const std::ptrdiff_t modelIndex = actor.model - world->models.data();
    if (modelIndex < 0 || static_cast<std::size_t>(modelIndex) >= world->models.size()) {
        const std::string name = actorTableName(actor.modelTag);
        lua_pushlstring(state, name.data(), name.size());  // the string dies before any call
    } else {
        lua_rawgeti(state, kSlotModelNames, static_cast<int>(modelIndex) + 1);
    }
    lua_rawget(state, LUA_GLOBALSINDEX);
}

// A slot whose actor changed (removals move actors up, levels change) gets
// the new name; the tag is recorded only once the name is stored.
void ScriptRuntime::pushActorTable(lua_State* state, const morlin::Level& level, std::size_t index) {
    const std::string& tag = level.actors[index].tag;
    if (index >= namedTags_.size()) namedTags_.resize(index + 1);
    if (namedTags_[index] != tag) {
        const std::string name = actorTableName(tag);
        lua_pushlstring(state, name.data(), name.size());
        lua_rawseti(state, kSlotActorNames, static_cast<int>(index) + 1);
        namedTags_[index] = tag;
    }
    lua_rawgeti(state, kSlotActorNames, static_cast<int>(index) + 1);
    lua_rawget(state, LUA_GLOBALSINDEX);
}

// The model names are made once; the actor names fill in as the pass meets
// the actors.
void ScriptRuntime::makeNameCaches() {
    lua_State* state = host.luaState();
    if (!lua_checkstack(state, 2)) return;
    luaL_unref(state, LUA_REGISTRYINDEX, modelNamesRef_);
    luaL_unref(state, LUA_REGISTRYINDEX, actorNamesRef_);
    lua_createtable(state, static_cast<int>(world->models.size()), 0);
    for (std::size_t i = 0; i < world->models.size(); ++i) {
        const std::string name = actorTableName(world->models[i].tag);
        lua_pushlstring(state, name.data(), name.size());
        lua_rawseti(state, -2, static_cast<int>(i) + 1);
    }
    modelNamesRef_ = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_newtable(state);
    actorNamesRef_ = luaL_ref(state, LUA_REGISTRYINDEX);
    namedTags_.clear();
}

// From the last to the first, so that removing one does not move the
// actors still to be looked at.
void ScriptRuntime::removeMarkedActors(morlin::Level& level) {
    for (std::size_t i = level.actors.size(); i > 0; --i) {
        if (level.actors[i - 1].remove) eraseActor(level, i - 1);
    }
}

// Makes the actor's table and calls its model's `init` with it. The actor
// is read before the call: the call may add actors and move the list, but
// only by appending, so the index still names it afterwards.
int ScriptRuntime::initActorCall(lua_State* state) {
    const ActorInit& init = *static_cast<const ActorInit*>(lua_touserdata(state, 1));
    const morlin::Actor& actor = init.level->actors[init.index];
    lua_pushliteral(state, "ACTOR_");
    lua_pushlstring(state, actor.tag.data(), actor.tag.size());
    lua_concat(state, 2);
    lua_createtable(state, 0, 0);
    lua_rawset(state, LUA_GLOBALSINDEX);
    if (!init.callInit) return 0;
    lua_pushliteral(state, "init");
    pushActorTableByTag(state, actor.modelTag);
    replaceTableByFunction(state, actor, "init", 2);
    pushActorTableByTag(state, actor.tag);
    lua_call(state, 1, 0);
    return 0;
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

morlin::Actor* ScriptRuntime::me() const {
    if (focus_.meIsPassActor) return &passLevel_->actors[focus_.passMe];
    return focus_.me.get();
}

morlin::Actor* ScriptRuntime::selectedActor() const {
    return focus_.selectionIsMe ? me() : focus_.selection.get();
}

void ScriptRuntime::selectActor(morlin::Level& level, std::size_t index) {
    focus_.selection = ActorHandle(level, index);
    focus_.selectionIsMe = false;
}

void ScriptRuntime::clearSelectedActor() {
    focus_.selection.clear();
    focus_.selectionIsMe = false;
}

void ScriptRuntime::setMeToPassActor(std::size_t index) {
    pinSelection();
    focus_.meIsPassActor = true;
    focus_.passMe = index;
}

void ScriptRuntime::clearMe() {
    pinSelection();
    focus_.me.clear();
    focus_.meIsPassActor = false;
}

void ScriptRuntime::pinMe() {
    if (!focus_.meIsPassActor) return;
    focus_.me.set(*passLevel_, focus_.passMe);
    focus_.meIsPassActor = false;
}

void ScriptRuntime::pinSelection() {
    if (!focus_.selectionIsMe) return;
    pinMe();
    focus_.selection = focus_.me;
    focus_.selectionIsMe = false;
}

morlin::Level* ScriptRuntime::currentLevel() const {
    return world ? &world->currentLevel() : nullptr;
}
