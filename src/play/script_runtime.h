// Turns the Lua code stored in the world into interpreter globals and drives
// it: every model's code becomes a table of functions ("ACTOR_" + model tag),
// every actor and zone gets a table of its own, every zone's code becomes a
// function ("EVENT_FUNCTION_" + zone tag). Once a frame the zones under the
// ship fire and every actor's update, frame and collision functions run.
//
// The runtime also holds the selections through which the script functions
// know what they act on. The world functions it registers at setup carry a
// pointer to it as their upvalue, so each interpreter's functions act on the
// runtime that owns that interpreter.
//
// Every load or run error of stored code is written to standard error under
// its origin ("model <tag>, update", "level <tag>, zone <tag>"), once per
// repeat; otherwise errors end only the call that raised them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "actor_handle.h"
#include "bx_types.h"
#include "script_host.h"
#include "world_catalog.h"

class ScriptRuntime {
public:
    ScriptHost host;
    // The zone whose code is running; null outside zone code.
    morlin::EventZone* currentZone = nullptr;
    // The world the scripts act on (the play state's copy).
    morlin::WorldCatalog* world = nullptr;
    // The ship position the zone tests use.
    Vec2* playerPos = nullptr;
    // The level chosen by the last zone firing or `level_select`.
    morlin::Level* selectedLevel = nullptr;
    std::string selectedLevelName;
    int selectedReceiver = 0;
    // When setup ran; `delta_time` counts from here.
    uint32_t startTicks = 0;

    // The world functions of the script interface in registration order,
    // `time` to `set_line_type`, ended by a null name (script_world_api.cpp).
    // Setup registers them with this runtime as the one they act on.
    static const luaL_Reg worldFunctions[];

    ScriptRuntime() = default;
    ScriptRuntime(const ScriptRuntime&) = delete;
    ScriptRuntime& operator=(const ScriptRuntime&) = delete;

    // Builds every global for `world`: "game", "table_compare", the world
    // functions, the model tables, every actor's table (running its `init`)
    // and every zone's function and table.
    void setup(morlin::WorldCatalog& world);
    // Gives actor `index` of `level` a fresh tag and an empty table, then
    // calls its model's `init` with it as me and as the selected actor.
    // Safe inside a script function: every Lua step runs in a protected call.
    void initActor(morlin::Level& level, std::size_t index);
    // The per-frame pass on the current level; zones fire only if `zoneTests`.
    void frame(bool zoneTests);
    // Draws the captions of the current level's actors, fading each in.
    void drawCaptions();
    void setPlayerPosition(Vec2* position);

    // The actor whose function runs (or ran last); null if none or removed.
    morlin::Actor* me() const;
    // The actor the actor functions act on; null if none or removed.
    morlin::Actor* selectedActor() const;
    void selectActor(morlin::Level& level, std::size_t index);
    void clearSelectedActor();
    void selectMe() { focus_.selectionIsMe = true; }
    // The world's current level; null before setup.
    morlin::Level* currentLevel() const;

private:
    void defineModelTables();
    void defineZones(morlin::Level& level);
    void fireZones(morlin::Level& level);
    void removeFinishedActors(morlin::Level& level);
    void runActorFunctions(morlin::Level& level);
    // The body of the batch that runs the actor functions, and the steps it
    // goes through; it goes on from wherever the pass stands.
    static int actorPassBatch(lua_State* state);
    void continueActorPass(lua_State* state);
    void callActorStep(lua_State* state, morlin::Level& level, std::size_t index, int step);
    // Pushes global "ACTOR_" + the model's tag or + the actor's tag, taking
    // the name from the interpreter's cache of names.
    void pushModelTable(lua_State* state, const morlin::Actor& actor);
    void pushActorTable(lua_State* state, const morlin::Level& level, std::size_t index);
    // Makes the tables of cached names; run at setup.
    void makeNameCaches();
    void removeMarkedActors(morlin::Level& level);
    // Actor `index` of `level`, whose table initActor makes, and whether its
    // model's `init` is called.
    struct ActorInit {
        morlin::Level* level;
        std::size_t index;
        bool callInit;
    };
    // The protected body of initActor: it works on the stack alone, so
    // nothing of C++ is alive if it raises.
    static int initActorCall(lua_State* state);
    // Reports the last call's failure under `origin`; true when the call ran
    // out of its budget, and the code is then not called again.
    bool reportFailure(const std::string& origin);
    // Drops an actor's table and the actor itself.
    void eraseActor(morlin::Level& level, std::size_t index);
    // `me` becomes actor `index` of the pass's level, or nothing.
    void setMeToPassActor(std::size_t index);
    void clearMe();
    // Gives `me` a handle of its own, which finds the actor by its tag once
    // actors are removed; the pass does this when it ends.
    void pinMe();
    // A selection that follows `me` is fixed on the actor `me` names now;
    // done before `me` moves on.
    void pinSelection();

    // Who `me` is and what is selected; an `init` run inside another call
    // saves and restores the whole. Both change for every actor of the
    // pass, so they change without copying tags: while the pass runs, `me`
    // is actor `passMe` of the pass's level (only appends happen during the
    // pass, so the index holds), and a selection of `me` follows `me`. The
    // handles, which find an actor by its tag after removals, are filled in
    // only when the pass ends or `me` moves on from a selection that
    // follows it.
    struct Focus {
        ActorHandle me;
        bool meIsPassActor = false;
        std::size_t passMe = 0;
        ActorHandle selection;
        bool selectionIsMe = false;
    };
    Focus focus_;

    // Where the actor pass stands: the level, the actor and its step
    // (update, frame, collision). A failed call ends a batch; the next batch
    // starts with the step after it.
    morlin::Level* passLevel_ = nullptr;
    std::size_t passIndex_ = 0;
    int passStep_ = 0;
    // Registry references of two tables of interned table names: by model
    // index ("ACTOR_" + model tag) and by actor index ("ACTOR_" + actor
    // tag). `namedTags_[i]` is the tag whose name the actor slot holds now.
    int modelNamesRef_ = LUA_NOREF;
    int actorNamesRef_ = LUA_NOREF;
    std::vector<std::string> namedTags_;

    // Code that ran out of its instruction budget once is not called again
    // while this interpreter lives: an endless loop would otherwise cost the
    // whole budget every frame and bring the game to a crawl. Zones by
    // address (zones are never added or removed in play), actor functions by
    // the actor's tag, one set per step.
    std::set<const morlin::EventZone*> runawayZones_;
    std::set<std::string> runawayActorSteps_[3];
};

// True when the actor is linked to a model whose "run code" is set.
bool actorRunsCode(const morlin::Actor& actor);

// Pushes the global "ACTOR_" + `tag` (an actor's or a model's table), built
// on the stack so that no C++ string is alive if the push raises.
void pushActorTableByTag(lua_State* state, const std::string& tag);
