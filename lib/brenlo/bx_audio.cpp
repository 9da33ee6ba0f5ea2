#include "bx_audio.h"

#include <SDL/SDL_mixer.h>

static bool audioOpen = false;

void openAudio() {
    if (audioOpen)
        return;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0)
        return;
    Mix_AllocateChannels(64);
    audioOpen = true;
}

void closeAudio() {
    if (!audioOpen)
        return;
    Mix_CloseAudio();
    audioOpen = false;
}

void updateAudio() {}
