#pragma once
// The mixer's samples played through the page's Web Audio. Browsers start no sound before the
// player has touched the page, so the AudioContext is made (or resumed) on the first press, tap or
// key; until then, and where the browser has no Web Audio at all, the samples are let go (the
// game plays on, silent). Each block the mixer writes on the game thread becomes an
// AudioBufferSourceNode scheduled right after the one before, about 50 ms ahead of what is heard;
// after a stall it starts again 50 ms ahead (a short gap), and what is more than 150 ms ahead is
// let go, as the window's sound card output does. Only in the browser build.
#include "platform/audio/AudioSink.h"

namespace quillow {

class WebAudioOutput : public AudioSink {
 public:
  // Listens for the page's first gesture (once per page).
  WebAudioOutput();
  void Write(const float* samples, int frames) override;
};

}  // namespace quillow
