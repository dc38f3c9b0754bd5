/*
 * Turns the state of the audio sources into mixed sound at the end of each frame. Gather lists a
 * voice for each audible playback and one-shot, with clips resolved to samples or a file stream,
 * and hands the list to the renderer; MixFrames then renders as many frames as real time has
 * advanced and writes them to the sinks. Voices hold plain pointers, so whatever drops out of the
 * list is kept until the renderer has let go of it. While no sink is attached, this work is
 * skipped.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/core/World.h"

#ifndef QUILLOW_SOUND_DIR
#define QUILLOW_SOUND_DIR ""
#endif

namespace quillow {

namespace {
// Frames mixed at a time: streams are read ahead by this much before each block.
constexpr int BLOCK_FRAMES = 1024;
constexpr const char* EXTENSIONS[] = {".wav", ".flac", ".ogg", ".oga"};
}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world), block_(static_cast<std::size_t>(BLOCK_FRAMES) * MIX_CHANNELS) {
  // A non-empty environment variable wins over the folder compiled in.
  const char* folder = std::getenv("QUILLOW_SOUND_DIR");
  soundFolder_ = folder && *folder ? folder : QUILLOW_SOUND_DIR;
  snapshots_.push_back({"Normal"});
  snapshotFrom_ = snapshotTo_ = snapshots_.front();
  voices_.reserve(MixRenderer::MAX_VOICES);
  world_.AddFrameHook(FramePhase::FrameEnd, [this] { EndOfFrame(); });
  sceneLoaded_ = world_.SceneLoaded.Subscribe([this](const std::string&) { Preload(); });
}

// Resolves the clips of the loaded sources ahead of their first play, so that the search and
// decoding do not fall into the frame that starts them.
void AudioMixer::Preload() {
  if (sinks_.empty()) return;
  for (AudioSource* source : world_.Get<AudioSystem>().AllSources())
    if (const auto& clip = source->GetClip()) Resolve(*clip);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::AddSink(AudioSink& sink) {
  // Attached twice, a sink would be given each block twice.
  if (std::find(sinks_.begin(), sinks_.end(), &sink) != sinks_.end()) return;
  // A sink attached later than the run's start hears from now on, not all the time before.
  if (sinks_.empty())
    framesMixed_ = static_cast<std::int64_t>(std::llround(world_.Clock().UnscaledTime() * MIX_SAMPLE_RATE));
  sinks_.push_back(&sink);
}

void AudioMixer::RemoveSink(AudioSink& sink) { std::erase(sinks_, &sink); }

void AudioMixer::SetSoundFolder(std::string folder) {
  soundFolder_ = std::move(folder);
  // Cached results, failures included, belong to the old folder.
  resolved_.clear();
}

std::string AudioMixer::FileStem(std::string_view clipName) {
  std::string stem;
  // "Music Engine Room" becomes "music-engine-room". The cast matters because tolower is undefined
  // for negative char values.
  for (char c : clipName) stem += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

void AudioMixer::SetGroupVolume(AudioMixerGroup group, float volume) {
  const int g = static_cast<int>(group);
  if (g < 0 || g >= static_cast<int>(AudioMixerGroup::Count)) return;
  // NaN has to be caught first, since clamp would let it through.
  groupVolume_[g] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::GroupVolume(AudioMixerGroup group) const {
  const int g = static_cast<int>(group);
  return g >= 0 && g < static_cast<int>(AudioMixerGroup::Count) ? groupVolume_[g] : 0.0f;
}

void AudioMixer::AddSnapshot(AudioMixerSnapshot snapshot) {
  for (auto& s : snapshots_)
    if (s.name == snapshot.name) {
      s = std::move(snapshot);
      return;
    }
  snapshots_.push_back(std::move(snapshot));
}

bool AudioMixer::TransitionToSnapshot(std::string_view name, float seconds) {
  const auto it = std::find_if(snapshots_.begin(), snapshots_.end(), [&](const auto& s) { return s.name == name; });
  if (it == snapshots_.end()) return false;
  // Start from wherever the blend stands now, so a transition cut short does not jump.
  snapshotFrom_ = {"", SnapshotGain(AudioMixerGroup::SoundEffects), SnapshotGain(AudioMixerGroup::Music),
                   SnapshotGain(AudioMixerGroup::Speech)};
  // The target and the start time may change only now: SnapshotGain needed the old ones to work
  // out the starting point above.
  snapshotTo_ = *it;
  transitionStart_ = world_.Clock().UnscaledTime();
  transitionSeconds_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return true;
}

float AudioMixer::SnapshotGain(AudioMixerGroup group) const {
  auto pick = [group](const AudioMixerSnapshot& s) {
    switch (group) {
      case AudioMixerGroup::Music:
        return s.music;
      case AudioMixerGroup::Speech:
        return s.speech;
      default:
        return s.soundEffects;
    }
  };
  // Without a duration the target counts at once. Otherwise, 0.5 s into a 2 s transition t is
  // 0.25, and a gain going from 1 to 0.2 stands at 0.8.
  const double t = transitionSeconds_ > 0
                       ? std::clamp((world_.Clock().UnscaledTime() - transitionStart_) / transitionSeconds_, 0.0, 1.0)
                       : 1.0;
  return static_cast<float>(pick(snapshotFrom_) + (pick(snapshotTo_) - pick(snapshotFrom_)) * t);
}

// A clip's own samples come first, then the cache, then the folder, in the order of EXTENSIONS.
// Failures are cached as well, so a missing sound is searched for and warned about once, not every
// frame.
AudioMixer::Resolved AudioMixer::Resolve(const AudioClip& clip) {
  if (clip.Samples()) return {clip.Samples(), {}, false};
  if (auto it = resolved_.find(clip.Name()); it != resolved_.end()) return it->second;
  Resolved r;
  const std::string stem = FileStem(clip.Name());
  std::string path;
  std::error_code ec;
  for (const char* ext : EXTENSIONS) {
    const auto candidate = std::filesystem::path(soundFolder_) / (stem + ext);
    if (std::filesystem::is_regular_file(candidate, ec)) {
      path = candidate.string();
      break;
    }
  }
  // On its way: looked for again next time, not yet a warning.
  if (path.empty() && fetcher_ && fetcher_(stem)) return {nullptr, {}, false, true};
  std::string error;
  ClipFileInfo info;
  if (path.empty()) {
    error = "no file " + stem + ".wav/.flac/.ogg/.oga in " +
            (soundFolder_.empty() ? std::string("(no sound folder)") : soundFolder_);
  } else if (ClipDecoder::ReadInfo(path, info, error)) {
    // Long clips keep only their path here, and each playback opens its own stream from it; short
    // ones are decoded once and their samples shared.
    if (info.Seconds() > STREAM_ABOVE_SECONDS) r.streamPath = path;
    else r.samples = ClipDecoder::DecodeFile(path, error);
  }
  if (!r.samples && r.streamPath.empty()) {
    r.failed = true;
    world_.Log().Warning("Sound '" + clip.Name() + "' is silent: " + error);
  }
  return resolved_.emplace(clip.Name(), std::move(r)).first->second;
}

// Returns 0 and starts nothing when no sink is attached or the clip yields no samples. Numbers
// come from the same counter as those of source playbacks, so the renderer can tell all voices
// apart.
std::uint64_t AudioMixer::PlayOneShot(const AudioClip& clip, AudioMixerGroup group, float volume) {
  if (sinks_.empty()) return 0;
  Resolved r = Resolve(clip);
  if (!r.samples) return 0;
  oneShots_.push_back(
      {nextNumber_++, std::move(r.samples), group, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f});
  return oneShots_.back().number;
}

void AudioMixer::StopOneShot(std::uint64_t number) {
  for (auto it = oneShots_.begin(); it != oneShots_.end(); ++it)
    if (it->number == number) {
      // Moved, not destroyed: the renderer may still be sounding these samples until EndOfFrame
      // finds the voice gone.
      oneShotsLeaving_.push_back(std::move(*it));
      oneShots_.erase(it);
      return;
    }
}

bool AudioMixer::IsOneShotPlaying(std::uint64_t number) const {
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return o.number == number; });
}

void AudioMixer::Gather() {
  voices_.clear();
  const float timeScale = world_.Clock().TimeScale();
  for (AudioSource* source : world_.Get<AudioSystem>().ActiveSources()) {
    const std::shared_ptr<AudioClip>& clip = source->GetClip();
    if (!clip || !(source->IsPlaying() || source->IsPaused())) continue;
    // A new play serial on the same source makes a new playback with its own voice number, while
    // the old one goes unseen and leaves.
    const PlaybackKey key{source->CreationIndex(), source->PlaySerial()};
    auto [it, fresh] = playbacks_.try_emplace(key);
    Playback& playback = it->second;
    if (fresh) playback.number = nextNumber_++;
    // A clip still being fetched is tried again each frame until it resolves or fails.
    if (fresh || playback.pending) {
      Resolved r = Resolve(*clip);
      playback.pending = r.pending;
      playback.samples = r.samples;
      if (!r.streamPath.empty()) {
        std::string error;
        playback.stream = ClipStream::Open(r.streamPath, source->Loop(), error);
        if (!playback.stream) world_.Log().Warning("Sound '" + clip->Name() + "' is silent: " + error);
      }
    }
    // Marked before the silent case is skipped: otherwise the entry would be erased below and its
    // clip opened again every frame.
    playback.seen = true;
    if (!playback.samples && !playback.stream) continue;
    if (playback.stream) playback.stream->SetLoop(source->Loop());
    const int clipRate = playback.samples ? playback.samples->sampleRate : playback.stream->SampleRate();
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 gives 0.5, and 0.25 at half time
    // scale if the source follows game time.
    const double rate = static_cast<double>(clipRate) / MIX_SAMPLE_RATE * source->Pitch() *
                        (source->FollowsGameTime() ? timeScale : 1.0f);
    VoiceParams v;
    v.number = playback.number;
    v.samples = playback.samples.get();
    v.stream = playback.stream.get();
    v.gain = muted_ || source->Mute()
                 ? 0.0f
                 : source->Volume() * GroupVolume(source->MixerGroup()) * SnapshotGain(source->MixerGroup());
    v.rate = rate;
    v.loop = source->Loop();
    // A held voice stays in the list, so a pause or a stopped clock does not end the playback.
    v.held = source->IsPaused() || rate <= 0;
    if (source->MixerGroup() == AudioMixerGroup::Music)
      v.releaseFrames = static_cast<int>(MUSIC_RELEASE_SECONDS * MIX_SAMPLE_RATE);
    voices_.push_back(v);
  }
  // Whatever was not seen this frame has stopped, been disabled or changed its serial. It moves to
  // leaving_ so its samples or stream outlive the voice's release.
  for (auto it = playbacks_.begin(); it != playbacks_.end();) {
    if (it->second.seen) {
      it->second.seen = false;
      ++it;
    } else {
      leaving_.push_back(std::move(it->second));
      it = playbacks_.erase(it);
    }
  }
  // One-shots that have played out are done; the others sound on game time.
  for (auto it = oneShots_.begin(); it != oneShots_.end();) {
    if (renderer_.HasFinished(it->number)) {
      it = oneShots_.erase(it);
      continue;
    }
    VoiceParams v;
    v.number = it->number;
    v.samples = it->samples.get();
    v.gain = muted_ ? 0.0f : it->volume * GroupVolume(it->group) * SnapshotGain(it->group);
    v.rate = static_cast<double>(it->samples->sampleRate) / MIX_SAMPLE_RATE * timeScale;
    v.held = v.rate <= 0;
    voices_.push_back(v);
    ++it;
  }
  renderer_.SetVoices(voices_);
}

void AudioMixer::MixFrames(std::int64_t frames) {
  while (frames > 0) {
    // 2500 frames go out as blocks of 1024, 1024 and 452.
    const int n = static_cast<int>(std::min<std::int64_t>(frames, BLOCK_FRAMES));
    // Streams read their file here, before the block is mixed, never while it is.
    auto prepare = [&](Playback& p) {
      if (!p.stream) return;
      const double at = renderer_.Position(p.number);
      if (at < 0) return;
      // Used for playbacks that are leaving, which have no entry in voices_ to take a rate from.
      double rate = 3.0;
      for (const VoiceParams& v : voices_)
        if (v.number == p.number) rate = v.rate;
      // At rate 0.5 a full block needs 512 clip frames, plus the two extra, from the current
      // position.
      p.stream->Prepare(static_cast<std::int64_t>(at), static_cast<std::int64_t>(std::ceil(rate * n)) + 2);
    };
    for (auto& [key, p] : playbacks_) prepare(p);
    for (Playback& p : leaving_) prepare(p);
    renderer_.Render(block_.data(), n);
    for (AudioSink* sink : sinks_) sink->Write(block_.data(), n);
    framesMixed_ += n;
    frames -= n;
  }
}

void AudioMixer::EndOfFrame() {
  if (sinks_.empty()) return;
  Gather();
  // Taken from the total time instead of adding up frame lengths, so rounding does not build up:
  // at 2.5 s, 120000 frames are due in all.
  const auto due = static_cast<std::int64_t>(std::llround(world_.Clock().UnscaledTime() * MIX_SAMPLE_RATE));
  if (due > framesMixed_) MixFrames(due - framesMixed_);
  // Comes after mixing, because an ending voice still reads these samples and streams while it is
  // rendered.
  std::erase_if(leaving_, [this](const Playback& p) { return !renderer_.HasVoice(p.number); });
  std::erase_if(oneShotsLeaving_, [this](const OneShot& o) { return !renderer_.HasVoice(o.number); });
}

}  // namespace quillow
