#pragma once
// Applies the player's sound-effect and music volumes to every playing source of the loaded
// scenes, once a frame after the ordinary updates; lowers music further in "EngineRoom", and fades
// music out before a save game loads. A clip longer than 10 seconds counts as music.
//
// The factor goes onto fresh volumes only: a source whose volume nobody set again since this
// object last wrote it keeps it, instead of losing the factor again every frame until it is mute.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace quillow {

class AudioSource;

class MusicVolumeCorrector : public Behaviour {
 public:
  static constexpr float MUSIC_MIN_SECONDS = 10.0f;
  static constexpr float SILENT_VOLUME = 0.005f;
  static constexpr float FADE_BEFORE_LOAD_SECONDS = 0.5f;

  std::vector<Ref<AudioSource>> soundObjs;
  std::vector<Ref<AudioSource>> musicObjs;
  // Scene setting.
  float modifierForEngineRoom = 0.6f;
  bool isInEngineRoom = false;

  void FindLongTracks();
  void OnBeforeLoad();
  void OnSceneChange(bool loadingGame);
  void OnSceneLoaded();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Written {
    Ref<AudioSource> source;
    float volume;
  };
  // Scales the source unless its volume is still the one written last frame.
  void Correct(AudioSource& source, float factor, bool engineRoom);
  bool StillAsWritten(const AudioSource& source) const;
  void Remember(AudioSource& source);

  std::vector<Written> written_;
  std::vector<Written> writtenThisFrame_;
  Subscription beforeLoad_, sceneChange_, finishedLoading_;
};

}  // namespace quillow
