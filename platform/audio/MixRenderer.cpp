/*
 * Mixes a set of numbered voices into interleaved stereo. SetVoices matches the wanted list to the
 * voices by number: new ones start at gain 0, known ones take over the new parameters, and unnamed
 * ones fade out before their slot is freed. Render then adds up the sounding voices and bends loud
 * peaks. Voices refer to their decoded samples by plain pointer, so these must stay alive while a
 * voice fades; HasVoice tells when it is gone.
 */
#include "platform/audio/MixRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipSamples.h"
#include "platform/audio/ClipStream.h"

namespace quillow {

namespace {
// The most a gain moves in one frame, outside a release of its own length: a full swing takes
// RAMP_FRAMES frames, which keeps starts and stops from clicking.
constexpr float GAIN_STEP = 1.0f / MixRenderer::RAMP_FRAMES;
// Below this the mix is passed on exactly as summed.
constexpr float KNEE = 0.8f;
}  // namespace

void MixRenderer::SetVoices(std::span<const VoiceParams> wanted) {
  // The front of the list wins when too many are wanted, so its order is a priority.
  if (wanted.size() > MAX_VOICES) wanted = wanted.first(MAX_VOICES);
  for (Voice& v : voices_) {
    if (v.state == State::Free) continue;
    const bool named =
        std::any_of(wanted.begin(), wanted.end(), [&](const VoiceParams& p) { return p.number == v.params.number; });
    if (named) continue;
    // A finished voice is already silent; a sounding one fades out first.
    if (v.state == State::Leaving) continue;
    v.state = v.state == State::Finished ? State::Free : State::Leaving;
    // The pace is set for full scale: with 24000 release frames a voice at gain 1 takes all of
    // them, one at 0.5 takes 12000.
    v.fall = v.params.releaseFrames > 0 ? 1.0f / static_cast<float>(v.params.releaseFrames) : GAIN_STEP;
  }
  for (const VoiceParams& p : wanted) {
    // RenderVoice uses the stream unchecked when there are no samples, so a voice with neither
    // must not get in.
    if (!p.samples && !p.stream) continue;
    Voice* found = nullptr;
    Voice* free = nullptr;
    for (Voice& v : voices_) {
      if (v.state != State::Free && v.params.number == p.number) {
        found = &v;
        break;
      }
      // The search goes on past a free slot, as the voice may sit in a later one.
      if (!free && v.state == State::Free) free = &v;
    }
    if (found) {
      found->params = p;
      // The gain is left as it is, so a voice wanted again rises from where its fade had got to. A
      // finished voice stays finished and does not start over.
      if (found->state == State::Leaving) found->state = State::Playing;
      continue;
    }
    // Nothing is noted about a voice without a slot; it gets another chance at the next call that
    // names it.
    if (!free) continue;
    *free = Voice{p, 0.0, 0.0f, GAIN_STEP, State::Playing};
  }
}

bool MixRenderer::HasVoice(std::uint64_t number) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.state != State::Free && v.params.number == number; });
}

bool MixRenderer::HasFinished(std::uint64_t number) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.state == State::Finished && v.params.number == number; });
}

double MixRenderer::Position(std::uint64_t number) const {
  for (const Voice& v : voices_)
    if (v.state != State::Free && v.params.number == number) return v.position;
  return -1;
}

int MixRenderer::VoiceCount() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state != State::Free; }));
}

void MixRenderer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  for (Voice& v : voices_)
    if (v.state == State::Playing || v.state == State::Leaving) RenderVoice(v, out, frames);
  // Loud moments (a fanfare over the music) bend softly into full scale instead of clipping.
  for (int i = 0; i < frames * 2; ++i) {
    const float magnitude = std::fabs(out[i]);
    if (magnitude <= KNEE) continue;
    // A sum of 1.2 becomes 0.8 + 0.2 x tanh(2), about 0.993. The curve meets the straight part at
    // the knee with the same slope, so there is no audible corner.
    const float bent = KNEE + (1.0f - KNEE) * std::tanh((magnitude - KNEE) / (1.0f - KNEE));
    out[i] = std::copysign(bent, out[i]);
  }
}

void MixRenderer::RenderVoice(Voice& v, float* out, int frames) {
  const VoiceParams& p = v.params;
  const float target = v.state == State::Leaving || p.held ? 0.0f : std::max(0.0f, p.gain);
  const double rate = std::max(0.0, p.rate);
  const ClipSamples* clip = p.samples;
  const std::int64_t clipFrames = clip ? clip->Frames() : 0;
  const int channels = clip ? clip->channels : p.stream->Channels();
  const float* data = clip ? clip->samples.data() : nullptr;
  double position = v.position;
  float gain = v.gain;
  const float fall = v.state == State::Leaving ? v.fall : GAIN_STEP;
  for (int f = 0; f < frames; ++f) {
    if (gain == 0.0f && target == 0.0f) {
      // Silent: a leaving voice is done, a held one stands where it is, a muted one (or one at
      // volume 0) goes on unheard, so it comes back at the right place.
      if (v.state == State::Leaving) v.state = State::Free;
      if (v.state == State::Free || p.held) break;
      // The rest of the block is skipped in one step: 800 frames, silent from 240 on at rate 0.5,
      // move the place by 280.
      position += rate * (frames - f);
      if (clip && position >= static_cast<double>(clipFrames)) {
        if (p.loop && clipFrames > 0) position = std::fmod(position, static_cast<double>(clipFrames));
        else v.state = State::Finished;
      } else if (!clip && position >= static_cast<double>(p.stream->EndFrame())) {
        v.state = State::Finished;
      }
      break;
    }
    const auto index = static_cast<std::int64_t>(position);
    // Position 10.25 gives three quarters of frame 10 and one quarter of frame 11.
    const float frac = static_cast<float>(position - static_cast<double>(index));
    const float* a = nullptr;
    const float* b = nullptr;
    if (clip) {
      if (index >= clipFrames) {
        v.state = State::Finished;
        break;
      }
      a = data + index * channels;
      // The last frame blends into the first one in a loop, and into silence otherwise.
      const std::int64_t next = index + 1 < clipFrames ? index + 1 : (p.loop ? 0 : -1);
      b = next >= 0 ? data + next * channels : nullptr;
    } else {
      if (index >= p.stream->EndFrame()) {
        v.state = State::Finished;
        break;
      }
      // A frame that is not buffered gives null and is heard as silence, while the position still
      // moves on.
      a = p.stream->FrameAt(index);
      b = p.stream->FrameAt(index + 1);
    }
    float left = 0, right = 0;
    if (a) {
      const float al = a[0];
      const float ar = channels == 2 ? a[1] : al;
      const float bl = b ? b[0] : 0.0f;
      const float br = b ? (channels == 2 ? b[1] : bl) : 0.0f;
      left = al + (bl - al) * frac;
      right = ar + (br - ar) * frac;
    }
    out[2 * f] += left * gain;
    out[2 * f + 1] += right * gain;
    // The last step is cut to the exact distance, so the gain lands on the target itself; the test
    // for 0 at the top of the loop depends on that.
    gain += std::clamp(target - gain, -fall, GAIN_STEP);
    position += rate;
    if (clip && position >= static_cast<double>(clipFrames) && p.loop && clipFrames > 0)
      position = std::fmod(position, static_cast<double>(clipFrames));
  }
  v.position = position;
  v.gain = gain;
}

}  // namespace quillow
