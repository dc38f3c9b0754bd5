#include "platform/host/web/WebAudioOutput.h"

#include <emscripten.h>

#include "platform/audio/AudioFormat.h"

namespace quillow {

namespace {

// window.quillowAudio: the context and what became of the samples (the browser test reads it).
// clang-format off
EM_JS(void, quillow_audio_listen, (int sampleRate), {
  if (window.quillowAudio) return;
  const audio = window.quillowAudio = {
    context: null, state: "waiting for a gesture", sampleRate: sampleRate, next: 0,
    framesWritten: 0, framesScheduled: 0, framesLetGo: 0, peaks: [], error: null,
  };
  const start = () => {
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      try {
        if (!Context) throw new Error("this browser has no Web Audio");
        audio.context = new Context({ sampleRate: sampleRate, latencyHint: "interactive" });
        audio.output = audio.context.createGain();
        audio.output.connect(audio.context.destination);
        // What is heard, for the browser test (and anyone curious).
        audio.analyser = audio.context.createAnalyser();
        audio.analyser.fftSize = 2048;
        audio.output.connect(audio.analyser);
      } catch (e) {
        audio.error = String(e);
        audio.state = "not heard";
        console.warn("The game is not heard: " + e);
        for (const name of ["pointerdown", "pointerup", "keydown", "touchend"]) window.removeEventListener(name, start, true);
        return;
      }
    }
    if (audio.context.state !== "running") audio.context.resume().catch(() => {});
  };
  // A press, a tap or a key: the events browsers count as the player's gesture (a mouse counts
  // when pressed, a finger or a pen when lifted).
  for (const name of ["pointerdown", "pointerup", "keydown", "touchend"]) window.addEventListener(name, start, true);
  // The benchmark page asks for sound at once (&audio=start; a browser told to allow sound
  // without a gesture then plays it, others keep the context suspended until the first one).
  if (new URLSearchParams(location.search).get("audio") === "start") start();
  // The peak heard now, 0..1.
  audio.heardPeak = () => {
    if (!audio.analyser) return 0;
    const data = new Float32Array(audio.analyser.fftSize);
    audio.analyser.getFloatTimeDomainData(data);
    let peak = 0;
    for (const v of data) peak = Math.max(peak, Math.abs(v));
    return peak;
  };
});

EM_JS(void, quillow_audio_write, (const float* samples, int frames), {
  const audio = window.quillowAudio;
  if (!audio) return;
  audio.framesWritten += frames;
  let peak = 0;
  const from = samples >> 2;
  for (let i = 0; i < frames * 2; ++i) peak = Math.max(peak, Math.abs(HEAPF32[from + i]));
  audio.peaks.push({ at: performance.now(), peak: peak });
  if (audio.peaks.length > 2000) audio.peaks.splice(0, 1000);
  const context = audio.context;
  audio.state = context ? context.state : audio.state;
  if (!context || context.state !== "running") {
    audio.framesLetGo += frames;
    return;
  }
  const now = context.currentTime;
  const length = frames / audio.sampleRate;
  // Ran dry (the first block, a stall): start again a little ahead. Too far ahead (the game's
  // clock ran faster than the card's): let the block go rather than lag ever more.
  if (audio.next < now + 0.005) audio.next = now + 0.05;
  if (audio.next > now + 0.15) {
    audio.framesLetGo += frames;
    return;
  }
  const buffer = context.createBuffer(2, frames, audio.sampleRate);
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  for (let i = 0; i < frames; ++i) {
    left[i] = HEAPF32[from + 2 * i];
    right[i] = HEAPF32[from + 2 * i + 1];
  }
  const node = context.createBufferSource();
  node.buffer = buffer;
  node.connect(audio.output);
  node.start(audio.next);
  audio.next += length;
  audio.framesScheduled += frames;
});
// clang-format on

}  // namespace

WebAudioOutput::WebAudioOutput() { quillow_audio_listen(MIX_SAMPLE_RATE); }

void WebAudioOutput::Write(const float* samples, int frames) {
  if (frames > 0) quillow_audio_write(samples, frames);
}

}  // namespace quillow
