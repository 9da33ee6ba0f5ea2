#include "bx_audio.h"

#include <cstdio>

#include "bx_clock.h"

namespace {

struct NamedSound {
    std::string name;
    Mix_Chunk* chunk;
};

struct NamedMusic {
    std::string name;
    Mix_Music* music;
};

bool deviceOpen = false;
std::vector<NamedSound> sounds;
std::vector<NamedMusic> tracks;
std::string playingMusic;
std::vector<MusicLayer> layers;
bool layersActive = false;

const int fadingDown = 1;
const int fadingUp = 2;

// The first sound of that name, or null.
const NamedSound* findSound(const std::string& name) {
    for (const NamedSound& sound : sounds)
        if (sound.name == name)
            return &sound;
    return nullptr;
}

// Plays a chunk once on a free channel at the given volume and returns the
// channel, or -1 if none is free. The volume is set before the clip starts, so
// no sound leaks out at the volume the channel had last.
int playOnFreeChannel(Mix_Chunk* chunk, int volume) {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0)
        return -1;
    Mix_Volume(channel, volume);
    return Mix_PlayChannel(channel, chunk, 0);
}

// Plays a sound once on a free channel at the given volume and returns a layer
// record for it, resting at that volume, or a record with channel -1 when the
// name is unknown or no channel is free.
MusicLayer startLayerClip(const std::string& name, int volume) {
    MusicLayer layer;
    const NamedSound* sound = findSound(name);
    if (!sound)
        return layer;
    layer.channel = playOnFreeChannel(sound->chunk, volume);
    layer.name = name;
    layer.chunk = sound->chunk;
    layer.volume = layer.target = layer.fadeFrom = volume;
    return layer;
}

// Whether the layer's own clip still plays on its channel: a channel whose
// clip ended may since have been taken by another sound.
bool layerStillPlays(const MusicLayer& layer) {
    return layer.channel >= 0 && Mix_Playing(layer.channel) && Mix_GetChunk(layer.channel) == layer.chunk;
}

// Starts every layer again on a free channel once the base clip has ended, so
// that all layers loop in step. A layer whose old copy is still playing (a
// clip longer than the base) is stopped first, so that no copy is left
// playing on a channel the layer no longer controls; each new channel takes
// its layer's own volume, so a silent layer stays silent.
void restartLayersIfBaseEnded() {
    if (layerStillPlays(layers[0]))
        return;
    for (MusicLayer& layer : layers) {
        if (layerStillPlays(layer))
            Mix_HaltChannel(layer.channel);
        layer.channel = playOnFreeChannel(layer.chunk, layer.volume);
    }
}

// Advances one layer's fade to the current tick count. Volumes stay within
// 0..128, so the products below fit easily in 64 bits.
void advanceFade(MusicLayer& layer, uint32_t now) {
    int64_t elapsed = static_cast<uint32_t>(now - layer.fadeStart);
    int64_t fadeTime = layer.fadeTime == 0 ? 1 : layer.fadeTime;
    int64_t volume = layer.volume;
    int64_t target = layer.target;
    if (elapsed > fadeTime) {
        // The fade ends on its target, however late this frame comes.
        layer.fadeDir = 0;
        volume = target;
    } else if (layer.fadeDir == fadingDown) {
        // The distance to the target shrinks by (fadeTime - elapsed) /
        // fadeTime every frame: the volume falls faster than linearly.
        volume = target + (volume - target) * (fadeTime - elapsed) / fadeTime;
    } else {
        // A linear ramp from the volume the fade began at.
        volume = layer.fadeFrom + elapsed * (target - layer.fadeFrom) / fadeTime;
    }
    layer.volume = static_cast<int>(volume);
    if (layer.channel >= 0)
        Mix_Volume(layer.channel, layer.volume);
}

} // namespace

void openAudio() {
    if (deviceOpen)
        return;
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) < 0)
        return;
    Mix_AllocateChannels(64);
    deviceOpen = true;
}

bool audioOpen() { return deviceOpen; }

void closeAudio() {
    if (!deviceOpen)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (NamedSound& sound : sounds)
        Mix_FreeChunk(sound.chunk);
    for (NamedMusic& track : tracks)
        Mix_FreeMusic(track.music);
    sounds.clear();
    tracks.clear();
    // The layers referred to the freed chunks.
    layers.clear();
    layersActive = false;
    playingMusic.clear();
    Mix_CloseAudio();
    deviceOpen = false;
}

bool loadSound(const std::string& path, const std::string& name) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream)
        return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (!chunk)
        return false;
    sounds.push_back({name, chunk});
    return true;
}

bool loadMusic(const std::string& path, const std::string& name) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    // On standard error, a line of its own: the playtest tools' output on
    // standard output is read line by line.
    if (!music) {
        std::fprintf(stderr, "%s not found\n", path.c_str());
        return false;
    }
    tracks.push_back({name, music});
    return true;
}

bool playSound(const std::string& name) {
    const NamedSound* sound = findSound(name);
    if (!sound) {
        std::fprintf(stderr, "%s not found\n", name.c_str());
        return false;
    }
    // Full volume, even on a channel a silent music layer used last.
    return playOnFreeChannel(sound->chunk, MIX_MAX_VOLUME) >= 0;
}

bool playMusic(const std::string& name) {
    if (name == playingMusic)
        return false;
    for (const NamedMusic& track : tracks) {
        if (track.name == name) {
            playingMusic = name;
            return Mix_PlayMusic(track.music, -1) == 0;
        }
    }
    return false;
}

void stopMusic() {
    Mix_HaltMusic();
    playingMusic.clear();
}

const std::string& currentMusic() { return playingMusic; }

bool startLayers(const std::string& name) {
    if (layersActive && !layers.empty() && layers[0].name == name)
        return false;
    for (const MusicLayer& layer : layers)
        if (layer.channel >= 0)
            Mix_FadeOutChannel(layer.channel, 1000);
    layers.clear();
    // The base layer sounds at full volume until a fade is set on it, even on
    // a channel a silent layer used before; its fades start from there.
    MusicLayer base = startLayerClip(name, MIX_MAX_VOLUME);
    if (base.channel < 0)
        return false;
    layers.push_back(base);
    layersActive = true;
    return true;
}

bool addLayer(const std::string& name) {
    for (const MusicLayer& layer : layers)
        if (layer.name == name)
            return false;
    // Added layers start silent.
    MusicLayer layer = startLayerClip(name, 0);
    if (layer.channel < 0)
        return false;
    layers.push_back(layer);
    return true;
}

void setLayerTarget(const std::string& name, int target, int fadeTime) {
    // Volumes live in 0..128; anything else would wrap in the unsigned fade
    // arithmetic.
    if (target < 0)
        target = 0;
    if (target > MIX_MAX_VOLUME)
        target = MIX_MAX_VOLUME;
    for (MusicLayer& layer : layers) {
        if (layer.name != name || layer.target == target)
            continue;
        layer.target = target;
        layer.fadeFrom = layer.volume;
        layer.fadeStart = ticks();
        layer.fadeTime = fadeTime < 0 ? 0 : static_cast<uint32_t>(fadeTime);
        layer.fadeDir = target < layer.volume ? fadingDown : target > layer.volume ? fadingUp : 0;
    }
}

void updateAudio() {
    if (!layersActive || layers.empty())
        return;
    restartLayersIfBaseEnded();
    uint32_t now = ticks();
    for (MusicLayer& layer : layers)
        if (layer.fadeDir != 0)
            advanceFade(layer, now);
}

const std::vector<MusicLayer>& musicLayers() { return layers; }
