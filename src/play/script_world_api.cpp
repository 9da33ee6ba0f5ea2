// One C function per script function. Each reads its arguments through the
// shared helpers, acts on the runtime's selections and the world, and
// returns its result count. Functions that act on the selected actor do
// nothing and return nothing when no actor is selected (zone code that runs
// before any selection) or the selected actor has left its level.
#include "script_world_api.h"

#include <cmath>

#include "bx_audio.h"
#include "bx_clock.h"
#include "bx_math.h"
#include "bx_text.h"
#include "script_names.h"

namespace {

ScriptLinePen linePen;

morlin::Actor* selectedActor() {
    return scriptRuntime().selectedActor();
}

// Appends an actor of `modelTag` to the current level, initialises it at
// once (its `init` runs inside this call) and returns its table. A tag that
// names no model adds nothing and returns nothing, with a script error line
// that tells the author which tag was wrong.
int addActor(const std::string& modelTag, const Vec2& position, const Vec2& velocity, float rotation) {
    ScriptRuntime& runtime = scriptRuntime();
    morlin::Level* level = runtime.currentLevel();
    if (!level) return 0;
    if (!runtime.world->findModel(modelTag)) {
        // The tag is part of the origin, so each wrong tag is reported once
        // even when several scripts add different ones every frame.
        runtime.host.reportError("actor_add(\"" + modelTag + "\")", "no model has this tag");
        return 0;
    }
    level->actors.emplace_back(runtime.world->models, modelTag);
    morlin::Actor& actor = level->actors.back();
    actor.position = position;
    actor.velocity = velocity;
    actor.rotation = rotation;
    std::string tag = runtime.initActor(*level, level->actors.size() - 1);
    runtime.host.pushGlobal(actorTableName(tag));
    return 1;
}

// Sets the remove flag of every actor of `level` whose model is `modelTag`.
void markActorsOfModel(morlin::Level& level, const std::string& modelTag) {
    for (morlin::Actor& actor : level.actors) {
        if (actor.modelTag == modelTag) actor.remove = true;
    }
}

// Index of the last actor of the current level with model `modelTag`, or -1.
long lastActorOfModel(const std::string& modelTag) {
    morlin::Level* level = scriptRuntime().currentLevel();
    if (!level) return -1;
    for (std::size_t i = level->actors.size(); i > 0; --i) {
        if (level->actors[i - 1].modelTag == modelTag) return static_cast<long>(i - 1);
    }
    return -1;
}

// --- Time and numbers ---

int w_time(lua_State*) {
    return returnNumber(static_cast<float>(ticks()));
}

int w_delta_time(lua_State*) {
    return returnNumber(static_cast<float>(ticks() - scriptRuntime().startTicks));
}

int w_lerp(lua_State*) {
    return returnNumber(lerp(numberArgument(1, 3), numberArgument(2, 3), numberArgument(3, 3)));
}

int w_distance(lua_State*) {
    return returnNumber(distance(numberArgument(1, 4), numberArgument(2, 4), numberArgument(3, 4), numberArgument(4, 4)));
}

// Radians, by way of degrees in float, as stored scripts have always got it.
int w_angle_to(lua_State*) {
    float dx = numberArgument(3, 4) - numberArgument(1, 4);
    float dy = numberArgument(4, 4) - numberArgument(2, 4);
    float degrees = std::atan2(dy, dx) * 180.0f / 3.1415927f;
    return returnNumber(degrees * 0.017453292f);
}

int w_disable_me(lua_State*) {
    if (morlin::EventZone* zone = scriptRuntime().currentZone) zone->enabled = false;
    return 0;
}

int w_degree_to_slice(lua_State*) {
    return returnNumber(static_cast<float>(angleSector(static_cast<float>(intArgument(1, 2)), intArgument(2, 2))));
}

int w_slice_to_degree(lua_State*) {
    return returnNumber(static_cast<float>(stepAngle(intArgument(1, 2), intArgument(2, 2))));
}

// --- Sound and music ---

int w_se_play(lua_State*) {
    playSound(stringArgument(1, 1));
    return 0;
}

// Also `bgm_skip_to`: there is no position to skip to in a looping track.
int w_bgm_play(lua_State*) {
    playMusic(stringArgument(1, 1));
    return 0;
}

// `bgm_resume`, `bgm_pause`, `bgm_stop`, `bgm_fade_out` and `bgm_fade_in`
// are kept for the scripts that call them and leave the music as it is.
int w_music_unchanged(lua_State*) {
    return 0;
}

int w_bgm_bed_play(lua_State*) {
    startLayers(stringArgument(1, 1));
    return 0;
}

int w_bgm_channel_add(lua_State*) {
    addLayer(stringArgument(1, 1));
    return 0;
}

int w_bgm_channel_volume(lua_State*) {
    int target = intArgument(2, 3);
    int time = intArgument(3, 3);
    setLayerTarget(stringArgument(1, 3), target, time);
    return 0;
}

// --- Finding, adding and removing actors ---

int w_actor_object(lua_State*) {
    long index = lastActorOfModel(stringArgument(1, 1));
    if (index < 0) return 0;
    ScriptRuntime& runtime = scriptRuntime();
    runtime.host.pushGlobal(actorTableName(runtime.currentLevel()->actors[static_cast<std::size_t>(index)].tag));
    return 1;
}

int w_actor_select_by_model_tag(lua_State*) {
    ScriptRuntime& runtime = scriptRuntime();
    runtime.clearSelectedActor();
    long index = lastActorOfModel(stringArgument(1, 1));
    if (index >= 0) runtime.selectActor(*runtime.currentLevel(), static_cast<std::size_t>(index));
    return returnBool(index >= 0);
}

int w_actor_select_me(lua_State*) {
    scriptRuntime().selectMe();
    return 0;
}

int w_actor_add(lua_State*) {
    int receiver = intArgument(2, 2);
    std::string modelTag = stringArgument(1, 2);
    morlin::Level* level = scriptRuntime().currentLevel();
    if (!level) return 0;
    return addActor(modelTag, level->receiverPosition(receiver), Vec2(), 0.0f);
}

int w_actor_add_at(lua_State*) {
    float x = numberArgument(2, 3);
    float y = numberArgument(3, 3);
    std::string modelTag = stringArgument(1, 3);
    return addActor(modelTag, Vec2(x, y), Vec2(), 0.0f);
}

int w_actor_add_particle(lua_State*) {
    float x = numberArgument(2, 6);
    float y = numberArgument(3, 6);
    float vx = numberArgument(4, 6);
    float vy = numberArgument(5, 6);
    float rotation = numberArgument(6, 6);
    std::string modelTag = stringArgument(1, 6);
    return addActor(modelTag, Vec2(x, y), Vec2(vx, vy), rotation);
}

int w_actor_remove(lua_State*) {
    if (morlin::Level* level = scriptRuntime().currentLevel()) markActorsOfModel(*level, stringArgument(1, 1));
    return 0;
}

// Actors of other levels leave their lists when their level is played.
int w_actor_remove_all(lua_State*) {
    std::string modelTag = stringArgument(1, 1);
    for (morlin::Level& level : scriptRuntime().world->levels) markActorsOfModel(level, modelTag);
    return 0;
}

int w_actor_delete_me(lua_State*) {
    if (morlin::Actor* actor = selectedActor()) actor->remove = true;
    return 0;
}

// --- The selected actor ---

int w_actor_x(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? numberProperty(actor->position.x) : 0;
}

int w_actor_y(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? numberProperty(actor->position.y) : 0;
}

int w_actor_vel_x(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? numberProperty(actor->velocity.x) : 0;
}

int w_actor_vel_y(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? numberProperty(actor->velocity.y) : 0;
}

int w_actor_rot(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? numberProperty(actor->rotation) : 0;
}

int w_actor_play(lua_State*) {
    if (morlin::Actor* actor = selectedActor()) actor->paused = false;
    return 0;
}

int w_actor_pause(lua_State*) {
    if (morlin::Actor* actor = selectedActor()) actor->paused = true;
    return 0;
}

// Any index is stored; drawing falls back to the first frame when the index
// lies outside the model's frames.
int w_actor_frame(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? integerProperty(actor->currentFrame) : 0;
}

// The speed belongs to the model, so it changes for all of its actors.
int w_actor_animation_speed(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return (actor && actor->model) ? integerProperty(actor->model->animationSpeed) : 0;
}

int w_actor_loop_count(lua_State*) {
    morlin::Actor* actor = selectedActor();
    return actor ? returnNumber(static_cast<float>(actor->loopCount)) : 0;
}

int w_actor_reset_animation(lua_State*) {
    if (morlin::Actor* actor = selectedActor()) actor->resetAnimation();
    return 0;
}

// With four arguments a caption that fades in over the actor; with none,
// the caption. Any other count changes nothing.
int w_actor_text(lua_State*) {
    morlin::Actor* actor = selectedActor();
    if (!actor) return 0;
    int argumentCount = scriptRuntime().host.stackSize();
    if (argumentCount == 0) return returnString(actor->caption);
    if (argumentCount != 4) return 0;
    actor->captionColor[0] = numberArgument(2, 4);
    actor->captionColor[1] = numberArgument(3, 4);
    actor->captionColor[2] = numberArgument(4, 4);
    actor->caption = stringArgument(1, 4);
    actor->captionAlpha = 3.0f;
    return 0;
}

int w_actor_stop_executing(lua_State*) {
    if (morlin::Actor* actor = selectedActor()) actor->runCode = false;
    return 0;
}

// --- Levels, receivers and zones ---

int w_level_set(lua_State*) {
    scriptRuntime().world->selectLevel(stringArgument(1, 1));
    return 0;
}

// The last level with the tag wins; no such level leaves the selection.
int w_level_select(lua_State*) {
    ScriptRuntime& runtime = scriptRuntime();
    std::string tag = stringArgument(1, 1);
    for (morlin::Level& level : runtime.world->levels) {
        if (level.tag != tag) continue;
        runtime.selectedLevelName = tag;
        runtime.selectedLevel = &level;
    }
    return 0;
}

int w_level_cur(lua_State*) {
    morlin::Level* level = scriptRuntime().currentLevel();
    return level ? returnString(level->tag) : 0;
}

int w_receiver_select(lua_State*) {
    scriptRuntime().selectedReceiver = intArgument(1, 1);
    return 0;
}

// The number as text; nothing at all when the level has no receivers.
int w_receiver_nearest(lua_State*) {
    float x = numberArgument(1, 2);
    float y = numberArgument(2, 2);
    morlin::Level* level = scriptRuntime().currentLevel();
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
    return returnString(intToString(nearest->tag));
}

// Only the zone whose code is running counts, and only while it is an
// enabled zone of the current level.
int w_point_inside_cur_event(lua_State*) {
    float x = numberArgument(1, 2);
    float y = numberArgument(2, 2);
    ScriptRuntime& runtime = scriptRuntime();
    const morlin::EventZone* zone = runtime.currentZone;
    morlin::Level* level = runtime.currentLevel();
    bool inside = false;
    if (zone && level && zone->enabled && zone->contains(x, y)) {
        for (const morlin::EventZone& candidate : level->events) inside = inside || &candidate == zone;
    }
    return returnBool(inside);
}

// --- Pictures built by scripts ---

int w_use_custom_mesh(lua_State*) {
    if (morlin::Actor* actor = selectedActor()) actor->useOwnFrame = true;
    return 0;
}

// The walls go; the lights of the own frame stay.
int w_empty_mesh(lua_State*) {
    morlin::Actor* actor = selectedActor();
    if (actor && actor->useOwnFrame) {
        actor->ownFrame.walls.clear();
        actor->ownFrame.rebuild();
    }
    return 0;
}

int w_add_line(lua_State*) {
    float x1 = numberArgument(1, 4);
    float y1 = numberArgument(2, 4);
    float x2 = numberArgument(3, 4);
    float y2 = numberArgument(4, 4);
    morlin::Actor* actor = selectedActor();
    if (!actor || !actor->useOwnFrame) return 0;
    const uint8_t* c = linePen.color;
    actor->ownFrame.addWall(morlin::Wall(x1, y1, x2, y2, c[0], c[1], c[2], c[3], linePen.type));
    return 0;
}

// Each channel keeps the low 8 bits of its integer part, so 256 is 0 and -1 is 255.
int w_set_line_color(lua_State*) {
    for (int i = 0; i < 4; ++i) linePen.color[i] = static_cast<uint8_t>(intArgument(i + 1, 4) & 0xFF);
    return 0;
}

int w_set_line_type(lua_State*) {
    linePen.type = intArgument(1, 1);
    return 0;
}

}  // namespace

const std::vector<ScriptFunction>& worldScriptFunctions() {
    static const std::vector<ScriptFunction> functions = {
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
    };
    return functions;
}

void registerWorldFunctions(ScriptHost& host) {
    registerScriptFunctions(host, worldScriptFunctions());
}

void defineScriptConstants(ScriptHost& host) {
    host.setGlobalNumber("MIX_MAX_VOLUME", MIX_MAX_VOLUME);
}

ScriptLinePen& scriptLinePen() {
    return linePen;
}
