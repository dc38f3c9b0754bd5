#pragma once
// The run's mixer, world.Get<AudioMixer>(): once a sink is attached (the sound card, a WAV
// file), it plays every playing audio source of the loaded scenes. At the end of each frame it
// mixes exactly the samples of the time that frame moved on (unscaled time x 48 kHz, counted
// from the run's start), so the same frames give the same samples: a replay of a run writes the
// WAV of the recording run. Without a sink it does nothing at all.
//
// Groups and snapshots: every source plays through its group (sound effects, music, speech);
// a group's volume is set by whoever owns the player's option for it, and the snapshot in force
// scales each group further ("Normal" leaves all at 1). TransitionToSnapshot blends over time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/ClipSamples.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/MixRenderer.h"
#include "platform/core/Event.h"

namespace quillow {

class AudioSink;
class AudioSource;
class AudioClip;
class World;

struct AudioMixerSnapshot {
  std::string name;
  float soundEffects = 1;
  float music = 1;
  float speech = 1;
};

class AudioMixer {
 public:
  explicit AudioMixer(World& world);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Sinks are not owned and must stay alive while attached.
  void AddSink(AudioSink& sink);
  void RemoveSink(AudioSink& sink);
  bool IsHeard() const { return !sinks_.empty(); }
  // Muted, the mix is silence (sinks still get their samples, so a WAV keeps its length).
  void SetMuted(bool muted) { muted_ = muted; }
  bool Muted() const { return muted_; }

  // Where clips are found by name: NAME in lower case, spaces as '-', with .wav, .flac, .ogg or
  // .oga. Default: $QUILLOW_SOUND_DIR, else the folder the build wrote the game's sounds to.
  void SetSoundFolder(std::string folder);
  const std::string& SoundFolder() const { return soundFolder_; }
  // A clip's sound file name without folder and extension.
  static std::string FileStem(std::string_view clipName);
  // For a file that is not in the sound folder yet but may be on its way (the browser fetches
  // the music from the page's server when a scene first wants it): asked with the file's stem,
  // true while the file is coming. Such a clip waits silent, is looked for again each frame and
  // starts from its beginning once the file is there; false means it will not come, and the clip
  // is silent with the usual warning.
  using FileFetcher = std::function<bool(const std::string& stem)>;
  void SetFileFetcher(FileFetcher fetcher) { fetcher_ = std::move(fetcher); }
  // Clips longer than this are streamed from their file, shorter ones decoded once.
  static constexpr double STREAM_ABOVE_SECONDS = 10;
  // Music that stops, or whose room is left, fades out at this pace (full scale to silence in this
  // long; a door between two rooms crossfades their tunes); other sounds stop within 5 ms.
  static constexpr double MUSIC_RELEASE_SECONDS = 0.5;

  void SetGroupVolume(AudioMixerGroup group, float volume);
  float GroupVolume(AudioMixerGroup group) const;
  void AddSnapshot(AudioMixerSnapshot snapshot);
  // False for a name no snapshot has. seconds <= 0 switches at once.
  bool TransitionToSnapshot(std::string_view name, float seconds);
  const std::string& CurrentSnapshot() const { return snapshotTo_.name; }

  // A clip heard without a source in a scene (a spoken line), once, on game time, through the
  // group at the volume. Returns its number for StopOneShot; 0 when the run is not heard or the
  // clip has no sound.
  std::uint64_t PlayOneShot(const AudioClip& clip, AudioMixerGroup group, float volume = 1);
  void StopOneShot(std::uint64_t number);
  bool IsOneShotPlaying(std::uint64_t number) const;

  // Samples mixed since the run started.
  std::int64_t FramesMixed() const { return framesMixed_; }
  const MixRenderer& Renderer() const { return renderer_; }

 private:
  struct Resolved {
    std::shared_ptr<const ClipSamples> samples;
    std::string streamPath;
    bool failed = false;
    bool pending = false;  // the file is on its way (FileFetcher)
  };
  struct Playback {
    std::uint64_t number = 0;
    std::shared_ptr<const ClipSamples> samples;
    std::unique_ptr<ClipStream> stream;
    bool seen = false;
    bool pending = false;
  };
  using PlaybackKey = std::pair<std::uint64_t, std::uint32_t>;
  struct OneShot {
    std::uint64_t number = 0;
    std::shared_ptr<const ClipSamples> samples;
    AudioMixerGroup group = AudioMixerGroup::SoundEffects;
    float volume = 1;
  };

  void EndOfFrame();
  // Reads the new scene's clips before they are first played, so a first play is no hitch.
  void Preload();
  void Gather();
  void MixFrames(std::int64_t frames);
  Resolved Resolve(const AudioClip& clip);
  float SnapshotGain(AudioMixerGroup group) const;

  World& world_;
  std::vector<AudioSink*> sinks_;
  bool muted_ = false;
  std::string soundFolder_;
  FileFetcher fetcher_;
  float groupVolume_[static_cast<int>(AudioMixerGroup::Count)] = {1, 1, 1};
  std::vector<AudioMixerSnapshot> snapshots_;
  AudioMixerSnapshot snapshotFrom_;
  AudioMixerSnapshot snapshotTo_;
  double transitionStart_ = 0;
  double transitionSeconds_ = 0;

  std::map<std::string, Resolved, std::less<>> resolved_;
  std::map<PlaybackKey, Playback> playbacks_;
  std::vector<Playback> leaving_;
  std::vector<OneShot> oneShots_;
  std::vector<OneShot> oneShotsLeaving_;  // no longer playing; kept until their voice has faded out
  std::vector<VoiceParams> voices_;
  std::uint64_t nextNumber_ = 1;
  MixRenderer renderer_;
  std::vector<float> block_;
  std::int64_t framesMixed_ = 0;
  Subscription sceneLoaded_;
};

}  // namespace quillow
