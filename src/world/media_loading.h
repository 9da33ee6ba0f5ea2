// Loading the program's pictures and sounds from the media list, with a line
// on standard error for each file that is missing or does not load, so that a
// broken installation says what it lacks instead of going quiet.
#pragma once
#include <string>

#include "game_media.h"

namespace morlin {

// The folder the pictures and sounds are read from: "data" (the world
// folder's own) unless start-up chose another.
void setMediaFolder(const std::string& folder);
// The file's path: in the media folder.
std::string mediaPath(const MediaFile& media);
// The entry of the media list called `name`, or null.
const MediaFile* findMediaFile(const std::string& name);
// The text font's path: the Proggy font where Debian's fonts-proggy installs it.
std::string fontPath();
// Whether start-up loads files of this kind (the others load elsewhere).
bool loadedAtStartUp(MediaKind kind);
// Loads one entry under its name; false, after a line on standard error, when
// its file is missing or does not load. A sound is only reported as not
// loading while the audio device is open: without one no sound loads.
bool loadMediaFile(const MediaFile& media);

} // namespace morlin
