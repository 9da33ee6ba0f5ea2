// One C function per script function. Each reads its arguments from the
// lua_State it is called with, acts on the selections and the world of the
// runtime it was registered by (its upvalue), and returns its result count.
// Functions that act on the selected actor do nothing and return nothing
// when no actor is selected (zone code that runs before any selection) or
// the selected actor has left its level.
#include "script_world_api.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "bx_audio.h"
#include "bx_clock.h"
#include "bx_math.h"
#include "script_api_support.h"
#include "script_names.h"
#include "script_host.h"
#include "script_runtime.h"

namespace {

ScriptLinePen linePen;

ScriptRuntime& runtimeOf(lua_State* state) {
    return scriptContext<ScriptRuntime>(state);
}

morlin::Actor* selectedActor(lua_State* state) {
    return runtimeOf(state).selectedActor();
}

// Where an added actor starts.
struct ActorStart {
    Vec2 position;
    Vec2 velocity;
    float rotation = 0;
};

// Appends an actor of `modelTag` to `level`. A tag that names no model adds
// nothing, with a script error line that tells the author which tag was
// wrong. Returns the actor's index, or -1.
long appendActor(ScriptRuntime& runtime, morlin::Level& level, std::string_view modelTag, const ActorStart& start) {
    const std::string tag(modelTag);
    if (!runtime.world->findModel(tag)) {
        // The tag is part of the origin, so each wrong tag is reported once
        // even when several scripts add different ones every frame.
        runtime.host.reportError("actor_add(\"" + tag + "\")", "no model has this tag");
        return -1;
    }
    level.actors.emplace_back(runtime.world->models, tag);
    morlin::Actor& actor = level.actors.back();
    actor.position = start.position;
    actor.velocity = start.velocity;
    actor.rotation = start.rotation;
    return static_cast<long>(level.actors.size() - 1);
}

// Adds an actor of `modelTag` to the current level and initialises it at
// once: its `init` runs inside this call, on the calling thread. Returns the
// actor, null when none was added.
const morlin::Actor* addActor(lua_State* state, std::string_view modelTag, const ActorStart& start) {
    ScriptRuntime& runtime = runtimeOf(state);
    morlin::Level* level = runtime.currentLevel();
    if (!level) return nullptr;
    const long index = appendActor(runtime, *level, modelTag, start);
    if (index < 0) return nullptr;
    runtime.host.useThread(state);
    runtime.initActor(*level, static_cast<std::size_t>(index));
    // Its init may have added actors behind it, which moves the list.
    return &level->actors[static_cast<std::size_t>(index)];
}

// The added actor's table; nothing when none was added.
int returnAddedActor(lua_State* state, const morlin::Actor* actor) {
    if (!actor) return 0;
    pushActorTableByTag(state, actor->tag);
    return 1;
}

// Sets the remove flag of every actor of `level` whose model is `modelTag`.
void markActorsOfModel(morlin::Level& level, std::string_view modelTag) {
    for (morlin::Actor& actor : level.actors) {
        if (actor.modelTag == modelTag) actor.remove = true;
    }
}

// Index of the last actor of the current level with model `modelTag`, or -1.
long lastActorOfModel(lua_State* state, std::string_view modelTag) {
    morlin::Level* level = runtimeOf(state).currentLevel();
    if (!level) return -1;
    for (std::size_t i = level->actors.size(); i > 0; --i) {
        if (level->actors[i - 1].modelTag == modelTag) return static_cast<long>(i - 1);
    }
    return -1;
}

// --- Time and numbers ---

int w_time(lua_State* L) {
    return returnNumber(L, static_cast<float>(ticks()));
}

int w_delta_time(lua_State* L) {
    return returnNumber(L, static_cast<float>(ticks() - runtimeOf(L).startTicks));
}

int w_lerp(lua_State* L) {
    return returnNumber(L, lerp(numberArgument(L, 1, 3), numberArgument(L, 2, 3), numberArgument(L, 3, 3)));
}

int w_distance(lua_State* L) {
    return returnNumber(L, distance(numberArgument(L, 1, 4), numberArgument(L, 2, 4), numberArgument(L, 3, 4), numberArgument(L, 4, 4)));
}

// Radians, by way of degrees in float, as stored scripts have always got it.
int w_angle_to(lua_State* L) {
    float dx = numberArgument(L, 3, 4) - numberArgument(L, 1, 4);
    float dy = numberArgument(L, 4, 4) - numberArgument(L, 2, 4);
    float degrees = std::atan2(dy, dx) * 180.0f / 3.1415927f;
    return returnNumber(L, degrees * 0.017453292f);
}

int w_disable_me(lua_State* L) {
    if (morlin::EventZone* zone = runtimeOf(L).currentZone) zone->enabled = false;
    return 0;
}

int w_degree_to_slice(lua_State* L) {
    return returnNumber(L, static_cast<float>(angleSector(static_cast<float>(intArgument(L, 1, 2)), intArgument(L, 2, 2))));
}

int w_slice_to_degree(lua_State* L) {
    return returnNumber(L, static_cast<float>(stepAngle(intArgument(L, 1, 2), intArgument(L, 2, 2))));
}

// --- Sound and music ---

int w_se_play(lua_State* L) {
    playSound(std::string(stringArgument(L, 1, 1)));
    return 0;
}

// Also `bgm_skip_to`: there is no position to skip to in a looping track.
int w_bgm_play(lua_State* L) {
    playMusic(std::string(stringArgument(L, 1, 1)));
    return 0;
}

// `bgm_resume`, `bgm_pause`, `bgm_stop`, `bgm_fade_out` and `bgm_fade_in`
// are kept for the scripts that call them and leave the music as it is.
int w_music_unchanged(lua_State*) {
    return 0;
}

int w_bgm_bed_play(lua_State* L) {
    startLayers(std::string(stringArgument(L, 1, 1)));
    return 0;
}

int w_bgm_channel_add(lua_State* L) {
    addLayer(std::string(stringArgument(L, 1, 1)));
    return 0;
}

int w_bgm_channel_volume(lua_State* L) {
    int target = intArgument(L, 2, 3);
    int time = intArgument(L, 3, 3);
    setLayerTarget(std::string(stringArgument(L, 1, 3)), target, time);
    return 0;
}

// --- Finding, adding and removing actors ---

int w_actor_object(lua_State* L) {
    long index = lastActorOfModel(L, stringArgument(L, 1, 1));
    if (index < 0) return 0;
    pushActorTableByTag(L, runtimeOf(L).currentLevel()->actors[static_cast<std::size_t>(index)].tag);
    return 1;
}

int w_actor_select_by_model_tag(lua_State* L) {
    ScriptRuntime& runtime = runtimeOf(L);
    runtime.clearSelectedActor();
    long index = lastActorOfModel(L, stringArgument(L, 1, 1));
    if (index >= 0) runtime.selectActor(*runtime.currentLevel(), static_cast<std::size_t>(index));
    return returnBool(L, index >= 0);
}

int w_actor_select_me(lua_State* L) {
    runtimeOf(L).selectMe();
    return 0;
}

int w_actor_add(lua_State* L) {
    int receiver = intArgument(L, 2, 2);
    std::string_view modelTag = stringArgument(L, 1, 2);
    morlin::Level* level = runtimeOf(L).currentLevel();
    if (!level) return 0;
    return returnAddedActor(L, addActor(L, modelTag, {level->receiverPosition(receiver), Vec2(), 0.0f}));
}

int w_actor_add_at(lua_State* L) {
    float x = numberArgument(L, 2, 3);
    float y = numberArgument(L, 3, 3);
    std::string_view modelTag = stringArgument(L, 1, 3);
    Vec2 position(x, y);
    return returnAddedActor(L, addActor(L, modelTag, {position, Vec2(), 0.0f}));
}

int w_actor_add_particle(lua_State* L) {
    float x = numberArgument(L, 2, 6);
    float y = numberArgument(L, 3, 6);
    float vx = numberArgument(L, 4, 6);
    float vy = numberArgument(L, 5, 6);
    float rotation = numberArgument(L, 6, 6);
    std::string_view modelTag = stringArgument(L, 1, 6);
    return returnAddedActor(L, addActor(L, modelTag, {Vec2(x, y), Vec2(vx, vy), rotation}));
}

int w_actor_remove(lua_State* L) {
    if (morlin::Level* level = runtimeOf(L).currentLevel()) markActorsOfModel(*level, stringArgument(L, 1, 1));
    return 0;
}

// Actors of other levels leave their lists when their level is played.
int w_actor_remove_all(lua_State* L) {
    std::string_view modelTag = stringArgument(L, 1, 1);
    for (morlin::Level& level : runtimeOf(L).world->levels) markActorsOfModel(level, modelTag);
    return 0;
}

int w_actor_delete_me(lua_State* L) {
    if (morlin::Actor* actor = selectedActor(L)) actor->remove = true;
    return 0;
}

// --- The selected actor ---

int w_actor_x(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? numberProperty(L, actor->position.x) : 0;
}

int w_actor_y(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? numberProperty(L, actor->position.y) : 0;
}

int w_actor_vel_x(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? numberProperty(L, actor->velocity.x) : 0;
}

int w_actor_vel_y(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? numberProperty(L, actor->velocity.y) : 0;
}

int w_actor_rot(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? numberProperty(L, actor->rotation) : 0;
}

int w_actor_play(lua_State* L) {
    if (morlin::Actor* actor = selectedActor(L)) actor->paused = false;
    return 0;
}

int w_actor_pause(lua_State* L) {
    if (morlin::Actor* actor = selectedActor(L)) actor->paused = true;
    return 0;
}

// Any index is stored; drawing falls back to the first frame when the index
// lies outside the model's frames.
int w_actor_frame(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? integerProperty(L, actor->currentFrame) : 0;
}

// The speed belongs to the model, so it changes for all of its actors.
int w_actor_animation_speed(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return (actor && actor->model) ? integerProperty(L, actor->model->animationSpeed) : 0;
}

int w_actor_loop_count(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    return actor ? returnNumber(L, static_cast<float>(actor->loopCount)) : 0;
}

int w_actor_reset_animation(lua_State* L) {
    if (morlin::Actor* actor = selectedActor(L)) actor->resetAnimation();
    return 0;
}

// With four arguments a caption that fades in over the actor; with none,
// the caption. Any other count changes nothing.
int w_actor_text(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    if (!actor) return 0;
    int count = argumentCount(L);
    if (count == 0) return returnString(L, actor->caption);
    if (count != 4) return 0;
    actor->captionColor[0] = numberArgument(L, 2, 4);
    actor->captionColor[1] = numberArgument(L, 3, 4);
    actor->captionColor[2] = numberArgument(L, 4, 4);
    actor->caption = stringArgument(L, 1, 4);
    actor->captionAlpha = 3.0f;
    return 0;
}

int w_actor_stop_executing(lua_State* L) {
    if (morlin::Actor* actor = selectedActor(L)) actor->runCode = false;
    return 0;
}

// --- Levels, receivers and zones ---

int w_level_set(lua_State* L) {
    runtimeOf(L).world->selectLevel(std::string(stringArgument(L, 1, 1)));
    return 0;
}

// The last level with the tag wins; no such level leaves the selection.
int w_level_select(lua_State* L) {
    ScriptRuntime& runtime = runtimeOf(L);
    std::string_view tag = stringArgument(L, 1, 1);
    for (morlin::Level& level : runtime.world->levels) {
        if (level.tag != tag) continue;
        runtime.selectedLevelName = level.tag;
        runtime.selectedLevel = &level;
    }
    return 0;
}

int w_level_cur(lua_State* L) {
    morlin::Level* level = runtimeOf(L).currentLevel();
    return level ? returnString(L, level->tag) : 0;
}

int w_receiver_select(lua_State* L) {
    runtimeOf(L).selectedReceiver = intArgument(L, 1, 1);
    return 0;
}

// The number as text; nothing at all when the level has no receivers.
int w_receiver_nearest(lua_State* L) {
    float x = numberArgument(L, 1, 2);
    float y = numberArgument(L, 2, 2);
    morlin::Level* level = runtimeOf(L).currentLevel();
    if (!level || level->receivers.empty()) return 0;
    const morlin::Receiver* nearest = nullptr;
    float nearestDistance = 0;
    for (const morlin::Receiver& receiver : level->receivers) {
        float d = distance(x, y, receiver.pos.x, receiver.pos.y);
        if (!nearest || d < nearestDistance) {
            nearest = &receiver;
            nearestDistance = d;
        }
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(nearest->tag));
    return returnString(L, number);
}

// Only the zone whose code is running counts, and only while it is an
// enabled zone of the current level.
int w_point_inside_cur_event(lua_State* L) {
    float x = numberArgument(L, 1, 2);
    float y = numberArgument(L, 2, 2);
    ScriptRuntime& runtime = runtimeOf(L);
    const morlin::EventZone* zone = runtime.currentZone;
    morlin::Level* level = runtime.currentLevel();
    bool inside = false;
    if (zone && level && zone->enabled && zone->contains(x, y)) {
        for (const morlin::EventZone& candidate : level->events) inside = inside || &candidate == zone;
    }
    return returnBool(L, inside);
}

// --- Pictures built by scripts ---

int w_use_custom_mesh(lua_State* L) {
    if (morlin::Actor* actor = selectedActor(L)) actor->useOwnFrame = true;
    return 0;
}

// The walls go; the lights of the own frame stay.
int w_empty_mesh(lua_State* L) {
    morlin::Actor* actor = selectedActor(L);
    if (actor && actor->useOwnFrame) {
        actor->ownFrame.walls.clear();
        actor->ownFrame.rebuild();
    }
    return 0;
}

int w_add_line(lua_State* L) {
    float x1 = numberArgument(L, 1, 4);
    float y1 = numberArgument(L, 2, 4);
    float x2 = numberArgument(L, 3, 4);
    float y2 = numberArgument(L, 4, 4);
    morlin::Actor* actor = selectedActor(L);
    if (!actor || !actor->useOwnFrame) return 0;
    const uint8_t* c = linePen.color;
    actor->ownFrame.addWall(morlin::Wall(x1, y1, x2, y2, c[0], c[1], c[2], c[3], linePen.type));
    return 0;
}

// Each channel keeps the low 8 bits of its integer part, so 256 is 0 and -1 is 255.
int w_set_line_color(lua_State* L) {
    for (int i = 0; i < 4; ++i) linePen.color[i] = static_cast<uint8_t>(intArgument(L, i + 1, 4) & 0xFF);
    return 0;
}

int w_set_line_type(lua_State* L) {
    linePen.type = intArgument(L, 1, 1);
    return 0;
}

}  // namespace

const luaL_Reg ScriptRuntime::worldFunctions[] = {
    {"time", w_time},
    {"delta_time", w_delta_time},
    {"lerp", w_lerp},
    {"distance", w_distance},
    {"angle_to", w_angle_to},
    {"disable_me", w_disable_me},
    {"degree_to_slice", w_degree_to_slice},
    {"slice_to_degree", w_slice_to_degree},
    {"se_play", w_se_play},
    {"bgm_play", w_bgm_play},
    {"bgm_skip_to", w_bgm_play},
    {"bgm_resume", w_music_unchanged},
    {"bgm_pause", w_music_unchanged},
    {"bgm_stop", w_music_unchanged},
    {"bgm_fade_out", w_music_unchanged},
    {"bgm_fade_in", w_music_unchanged},
    {"bgm_bed_play", w_bgm_bed_play},
    {"bgm_channel_add", w_bgm_channel_add},
    {"bgm_channel_volume", w_bgm_channel_volume},
    {"actor_object", w_actor_object},
    {"actor_select_by_model_tag", w_actor_select_by_model_tag},
    {"actor_select_me", w_actor_select_me},
    {"actor_add", w_actor_add},
    {"actor_add_at", w_actor_add_at},
    {"actor_add_particle", w_actor_add_particle},
    {"actor_remove", w_actor_remove},
    {"actor_remove_all", w_actor_remove_all},
    {"actor_delete_me", w_actor_delete_me},
    {"actor_x", w_actor_x},
    {"actor_y", w_actor_y},
    {"actor_vel_x", w_actor_vel_x},
    {"actor_vel_y", w_actor_vel_y},
    {"actor_rot", w_actor_rot},
    {"actor_play", w_actor_play},
    {"actor_pause", w_actor_pause},
    {"actor_frame", w_actor_frame},
    {"actor_animation_speed", w_actor_animation_speed},
    {"actor_loop_count", w_actor_loop_count},
    {"actor_reset_animation", w_actor_reset_animation},
    {"actor_text", w_actor_text},
    {"actor_stop_executing", w_actor_stop_executing},
    {"level_set", w_level_set},
    {"level_select", w_level_select},
    {"level_cur", w_level_cur},
    {"receiver_select", w_receiver_select},
    {"receiver_nearest", w_receiver_nearest},
    {"point_inside_cur_event", w_point_inside_cur_event},
    {"use_custom_mesh", w_use_custom_mesh},
    {"empty_mesh", w_empty_mesh},
    {"add_line", w_add_line},
    {"set_line_color", w_set_line_color},
    {"set_line_type", w_set_line_type},
    {nullptr, nullptr},
};

void defineScriptConstants(ScriptHost& host) {
    host.setGlobalNumber("MIX_MAX_VOLUME", MIX_MAX_VOLUME);
}

ScriptLinePen& scriptLinePen() {
    return linePen;
}
