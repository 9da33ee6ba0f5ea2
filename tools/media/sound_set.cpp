// Which sound goes to which file, in which format.
#include "sound_set.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "arranger.h"
#include "game_media.h"
#include "media_files.h"
#include "music_layers.h"
#include "music_tracks.h"
#include "sound_effects.h"

namespace {

// Quality handed to writeOgg for every Ogg written here, both the music layers and the StereoOgg
// makers.
constexpr float kOggQuality = 0.3f;

// MonoWav folds the mix to one channel with monoOf and passes an empty right channel; StereoWav
// writes both channels; StereoOgg writes both compressed.
enum class Format { MonoWav, StereoWav, StereoOgg };

// Pairs a media-list name with its output format and a function that builds the mix; make runs
// only when writeSounds reaches that entry.
struct SoundMaker {
  const char* name;  // the sound's name in the media list
  Format format;
  std::function<Mix()> make;
};

// How each effect and track of the media list is made; the music layers are
// made together, in the list's order.
std::vector<SoundMaker> soundMakers() {
  // A name is found only if it equals the media list's name exactly; a list entry with no match
  // here is reported by writeSounds, and an entry here that the list never names is never built.
  return {
      {"fuel", Format::MonoWav, fuelChime},
      {"thrusting_forward", Format::MonoWav, thrustForward},
      {"thrusting_backward", Format::MonoWav, thrustBackward},
      {"turning_right", Format::StereoWav, [] { return turnPuff(true); }},
      {"turning_left", Format::StereoWav, [] { return turnPuff(false); }},
      {"suicide", Format::MonoWav, selfDestruct},
      {"dying", Format::StereoWav, explosion},
      {"respawn", Format::StereoWav, respawnShimmer},
      {"hub_door_closing", Format::MonoWav, doorSliding},
      {"hub_door_closed", Format::MonoWav, doorThud},
      {"ambient_chunk_light", Format::StereoOgg, ambientChunkLight},
      {"stasis_001", Format::MonoWav, stasis},
      {"time_clock", Format::MonoWav, timeClock},
      {"slow_burn", Format::MonoWav, slowBurn},
      {"think", Format::MonoWav, thinkAboutIt},
      {"tension_on_the_roof", Format::MonoWav, tensionOnTheRoof},
      {"splatter_platter", Format::MonoWav, splatterPlatter},
      {"working_through_it", Format::StereoOgg, workingThroughIt},
      {"mist_drift", Format::StereoOgg, mistDrift},
      {"pink_crystal_drive", Format::StereoOgg, pinkCrystalDrive},
  };
}

// The maker of the sound called `name`, or null.
const SoundMaker* findMaker(const std::vector<SoundMaker>& makers, const std::string& name) {
  // Linear search where the first match wins, so a repeated name would hide the later maker.
  for (const SoundMaker& maker : makers)
    if (name == maker.name) return &maker;
  return nullptr;
}

// Writes a mix in the given format and reports a failure.
bool saveMix(const std::string& path, const Mix& mix, Format format) {
  // Stays false if format matches none of the cases below.
  bool ok = false;
  switch (format) {
    case Format::MonoWav: ok = writeWav(path, monoOf(mix), {}); break;
    case Format::StereoWav: ok = writeWav(path, mix.left(), mix.right()); break;
    case Format::StereoOgg: ok = writeOgg(path, mix.left(), mix.right(), kOggQuality); break;
  }
  // The failure is printed here; callers only get the bool.
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace

bool writeSounds(const std::string& dataFolder) {
  // Both folders are made before any sound is built; if either fails nothing is written.
  if (!makeFolders(dataFolder + "/audio/se") || !makeFolders(dataFolder + "/audio/bgm")) return false;
  bool ok = true;
  const std::vector<SoundMaker> makers = soundMakers();
  // All layers are built up front and handed out in order to the list's Loop entries.
  const std::vector<Mix> layers = makeMusicLayers();
  // Counts the Loop entries seen so far, so the nth Loop entry gets layer n; with three layers, a
  // fourth Loop entry is reported and skipped.
  size_t nextLayer = 0;
  for (const morlin::MediaFile& media : morlin::MEDIA_FILES) {
    const std::string path = dataFolder + "/" + media.file;
    if (media.kind == morlin::MediaKind::Loop) {
      if (nextLayer == layers.size()) {
        std::fprintf(stderr, "no music layer is made for %s\n", path.c_str());
        ok = false;
        continue;
      }
      // saveMix comes before `&& ok` so every file is still tried after an earlier failure.
      ok = saveMix(path, layers[nextLayer++], Format::StereoOgg) && ok;
    } else if (media.kind == morlin::MediaKind::Effect || media.kind == morlin::MediaKind::Track) {
      const SoundMaker* maker = findMaker(makers, media.name);
      if (!maker) {
        std::fprintf(stderr, "no sound is made for %s\n", path.c_str());
        ok = false;
        continue;
      }
      ok = saveMix(path, maker->make(), maker->format) && ok;
    }
  }
  // True only when the folders were made and every Loop, Effect and Track entry was written.
  return ok;
}
