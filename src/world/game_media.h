// The pictures and sounds the program uses, each with the name it is played
// or drawn by and its file under the data folder. Start-up loads them, the
// media generator writes them and the tests check them, all from this list.
//
// Kept free of other headers: the media generator includes it on its own.
// The build reads the file names from the entries below to know what the
// generator writes: keep one entry per line.
#pragma once

namespace morlin {

enum class MediaKind {
    Effect,        // a sound effect, played once by name
    Track,         // a music track, streamed and looped by name
    Loop,          // a music layer: loops on a mixer channel, so it loads as an effect
    Picture,       // a picture drawn by name, loaded at start-up
    EditorPicture, // a picture the editors load when they first need it
    Icon,          // the window icon, which the shell loads when it opens the window
    DesktopIcon,   // the same picture as a PNG for the desktop's menus, installed only
};

// Sounds are effects, tracks and loops; everything else is a picture.
inline bool isSoundKind(MediaKind kind) {
    return kind == MediaKind::Effect || kind == MediaKind::Track || kind == MediaKind::Loop;
}

struct MediaFile {
    MediaKind kind;
    const char* name;  // what the program calls it
    const char* file;  // under the data folder
};

const MediaFile MEDIA_FILES[] = {
    {MediaKind::Effect, "fuel", "audio/se/fuel.wav"},
    {MediaKind::Effect, "thrusting_forward", "audio/se/thrusting_forward.wav"},
    {MediaKind::Effect, "thrusting_backward", "audio/se/thrusting_backward.wav"},
    {MediaKind::Effect, "turning_right", "audio/se/turning_right.wav"},
    {MediaKind::Effect, "turning_left", "audio/se/turning_left.wav"},
    {MediaKind::Effect, "suicide", "audio/se/suicide.wav"},
    {MediaKind::Effect, "dying", "audio/se/dying.wav"},
    {MediaKind::Effect, "respawn", "audio/se/respawn.wav"},
    {MediaKind::Effect, "hub_door_closing", "audio/se/hub_door_closing.wav"},
    {MediaKind::Effect, "hub_door_closed", "audio/se/hub_door_closed.wav"},
    {MediaKind::Track, "ambient_chunk_light", "audio/bgm/ambient_chunk_light.ogg"},
    {MediaKind::Track, "stasis_001", "audio/bgm/stasis_001.wav"},
    {MediaKind::Track, "time_clock", "audio/bgm/time_clock.wav"},
    {MediaKind::Track, "slow_burn", "audio/bgm/slow_burn.wav"},
    {MediaKind::Track, "think", "audio/bgm/think_about_what_your_doing.wav"},
    {MediaKind::Track, "tension_on_the_roof", "audio/bgm/tension_on_the_roof.wav"},
    {MediaKind::Track, "splatter_platter", "audio/bgm/splatter_platter.wav"},
    {MediaKind::Track, "working_through_it", "audio/bgm/working_through_it.ogg"},
    {MediaKind::Track, "mist_drift", "audio/bgm/mist_drift.ogg"},
    {MediaKind::Track, "pink_crystal_drive", "audio/bgm/pink_crystal_drive.ogg"},
    {MediaKind::Loop, "b_c1", "audio/bgm/b_c1.ogg"},
    {MediaKind::Loop, "b_c2", "audio/bgm/b_c2.ogg"},
    {MediaKind::Loop, "b_c3", "audio/bgm/b_c3.ogg"},
    {MediaKind::Loop, "b_c4", "audio/bgm/b_c4.ogg"},
    {MediaKind::Loop, "b_c5", "audio/bgm/b_c5.ogg"},
    {MediaKind::Loop, "b_c6", "audio/bgm/b_c6.ogg"},
    {MediaKind::Picture, "orva_font", "imgs/orva_font.png"},
    {MediaKind::Picture, "buy_orva", "imgs/buy_orva.png"},
    {MediaKind::Picture, "light", "imgs/light_blur.png"},
    {MediaKind::EditorPicture, "toolbox_guide", "imgs/toolbox_guide.png"},
    {MediaKind::Icon, "icon", "icon.bmp"},
    {MediaKind::DesktopIcon, "desktop_icon", "imgs/orva_icon.png"},
};

} // namespace morlin
