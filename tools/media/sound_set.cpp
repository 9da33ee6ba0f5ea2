// Which sound goes to which file, in which format.
#include "sound_set.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "arranger.h"
#include "media_files.h"
#include "music_layers.h"
#include "music_tracks.h"
#include "sound_effects.h"

namespace {

constexpr float kOggQuality = 0.3f;

enum class Format { MonoWav, StereoWav, StereoOgg };

struct SoundFile {
  const char* path;  // under the data folder
  Format format;
  std::function<Mix()> make;
};

// Every generated effect and track with its file.
std::vector<SoundFile> soundFiles() {
  return {
      {"audio/se/fuel.wav", Format::MonoWav, fuelChime},
      {"audio/se/thrusting_forward.wav", Format::MonoWav, thrustForward},
      {"audio/se/thrusting_backward.wav", Format::MonoWav, thrustBackward},
      {"audio/se/turning_right.wav", Format::StereoWav, [] { return turnPuff(true); }},
      {"audio/se/turning_left.wav", Format::StereoWav, [] { return turnPuff(false); }},
      {"audio/se/suicide.wav", Format::MonoWav, selfDestruct},
      {"audio/se/dying.wav", Format::StereoWav, explosion},
      {"audio/se/respawn.wav", Format::StereoWav, respawnShimmer},
      {"audio/se/hub_door_closing.wav", Format::MonoWav, doorSliding},
      {"audio/se/hub_door_closed.wav", Format::MonoWav, doorThud},
      {"audio/bgm/ambient_chunk_light.ogg", Format::StereoOgg, ambientChunkLight},
      {"audio/bgm/stasis_001.wav", Format::MonoWav, stasis},
      {"audio/bgm/time_clock.wav", Format::MonoWav, timeClock},
      {"audio/bgm/slow_burn.wav", Format::MonoWav, slowBurn},
      {"audio/bgm/think_about_what_your_doing.wav", Format::MonoWav, thinkAboutIt},
      {"audio/bgm/tension_on_the_roof.wav", Format::MonoWav, tensionOnTheRoof},
      {"audio/bgm/splatter_platter.wav", Format::MonoWav, splatterPlatter},
      {"audio/bgm/working_through_it.ogg", Format::StereoOgg, workingThroughIt},
      {"audio/bgm/mist_drift.ogg", Format::StereoOgg, mistDrift},
      {"audio/bgm/pink_crystal_drive.ogg", Format::StereoOgg, pinkCrystalDrive},
  };
}

// Writes a mix in the given format and reports a failure.
bool saveMix(const std::string& path, const Mix& mix, Format format) {
  bool ok = false;
  switch (format) {
    case Format::MonoWav: ok = writeWav(path, monoOf(mix), {}); break;
    case Format::StereoWav: ok = writeWav(path, mix.left(), mix.right()); break;
    case Format::StereoOgg: ok = writeOgg(path, mix.left(), mix.right(), kOggQuality); break;
  }
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

bool writeSounds(const std::string& dataFolder) {
  if (!makeFolders(dataFolder + "/audio/se") || !makeFolders(dataFolder + "/audio/bgm")) return false;
  bool ok = true;
  for (const SoundFile& file : soundFiles()) {
    ok = saveMix(dataFolder + "/" + file.path, file.make(), file.format) && ok;
  }
  const std::vector<Mix> layers = makeMusicLayers();
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string path = dataFolder + "/audio/bgm/b_c" + std::to_string(i + 1) + ".ogg";
    ok = saveMix(path, layers[i], Format::StereoOgg) && ok;
  }
  return ok;
}
