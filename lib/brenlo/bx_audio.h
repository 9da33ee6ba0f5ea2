// Sound effects, music and layered music on SDL_mixer.
#pragma once

void openAudio();   // open the mixer device (44100 Hz, 16-bit stereo, 1024 samples, 64 channels)
void closeAudio();  // close the mixer device
void updateAudio(); // once per frame: advance fades and keep music layers in step
