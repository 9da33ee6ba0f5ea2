// Sound effects, music and layered music on SDL_mixer. Layered music is a set
// of clips that start together on mixer channels, loop in step with the first
// (the base layer), and whose volumes fade towards targets set by scripts.
#pragma once
#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

struct MusicLayer {
    int channel = -1;          // mixer channel the clip plays on
    int volume = 0;            // current volume, 0..128
    int target = 0;            // volume the fade is heading for
    int fadeFrom = 0;          // volume when the fade began
    uint32_t fadeStart = 0;    // tick count when the fade began
    uint32_t fadeTime = 0;     // length of the fade in ms
    int fadeDir = 0;           // 0 no fade, 1 fading down, 2 fading up
    std::string name;          // name of the clip's sound, which names the layer
    Mix_Chunk* chunk = nullptr; // the clip, owned by the sound registry
};

void openAudio();   // open the mixer device (44100 Hz, 16-bit stereo, 1024 samples, 64 channels)
bool audioOpen();   // whether the device is open
void closeAudio();  // free every sound and music track and close the mixer device
void updateAudio(); // once per frame: keep music layers in step and advance their fades

bool loadSound(const std::string& path, const std::string& name); // load a WAV effect under a name
bool loadMusic(const std::string& path, const std::string& name); // load a music track under a name
bool playSound(const std::string& name);     // play an effect once on a free channel
bool playMusic(const std::string& name);     // start a track looping, unless it is the current one
void stopMusic();                            // halt the music; no track is current
const std::string& currentMusic();           // name of the track last started, empty if none

bool startLayers(const std::string& name);   // start a layer set on this base clip, fading out the old set
bool addLayer(const std::string& name);      // add a silent layer to the running set
void setLayerTarget(const std::string& name, int target, int fadeTime); // fade a layer to target (0..128) over fadeTime ms
const std::vector<MusicLayer>& musicLayers(); // the running layers, base layer first
