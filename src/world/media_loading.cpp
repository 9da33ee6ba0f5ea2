/*
 * Resolves media-list entries to files under one folder and loads each, by kind, into the sound,
 * music or image registry under its list name. The folder is a file-level string that
 * setMediaFolder replaces, so it must be set before the loads it should affect. loadMediaFile
 * first checks that the file is readable and reports it on standard error when it is not.
 */
#include "media_loading.h"

#include <unistd.h>

#include <cstdio>

#include "bx_audio.h"
#include "bx_image.h"

namespace morlin {

namespace {

std::string chosenMediaFolder = "data";

// Writes "orva: <what> <path>" on standard error.
void reportMedia(const char* what, const std::string& path) {
    std::fprintf(stderr, "orva: %s %s\n", what, path.c_str());
}

} // namespace

void setMediaFolder(const std::string& folder) {
    chosenMediaFolder = folder;
}

std::string mediaPath(const MediaFile& media) {
    return chosenMediaFolder + "/" + media.file;
}

const MediaFile* findMediaFile(const std::string& name) {
    for (const MediaFile& media : MEDIA_FILES) {
        if (name == media.name)
            return &media;
    }
    return nullptr;
}

std::string fontPath() {
    return ORVA_PROGGY_FONT;
}

bool loadedAtStartUp(MediaKind kind) {
    return isSoundKind(kind) || kind == MediaKind::Picture;
}

bool loadMediaFile(const MediaFile& media) {
    const std::string path = mediaPath(media);
    // The readability check runs for every kind, icons included, so the loaders never see a
    // missing file.
    if (access(path.c_str(), R_OK) != 0) {
        reportMedia(isSoundKind(media.kind) ? "missing sound" : "missing picture", path);
        return false;
    }
    bool loaded = false;
    switch (media.kind) {
        case MediaKind::Effect:
        case MediaKind::Loop:
            loaded = loadSound(path, media.name);
            break;
        case MediaKind::Track:
            loaded = loadMusic(path, media.name);
            break;
        case MediaKind::Picture:
        case MediaKind::EditorPicture:
            // The image registry stops the program on a file it cannot
            // decode: a readable file that is no picture is a broken build.
            return loadImage(path, media.name, false);
        case MediaKind::Icon:
        case MediaKind::DesktopIcon:
            return true;
    }
    // Only the sound kinds reach this point; the picture and icon cases return inside the switch.
    if (!loaded && audioOpen())
        reportMedia("cannot load sound", path);
    return loaded;
}

} // namespace morlin
