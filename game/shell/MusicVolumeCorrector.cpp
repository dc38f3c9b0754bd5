/*
 * Scales the volume of playing sources by the player's options, with one factor for music and one
 * for effects. Sources are sorted into the two groups at the start, after a scene change and after
 * loading; LateUpdate then corrects them each frame. It remembers the volumes it wrote, so that a
 * correction is not applied twice.
 */
#include "game/shell/MusicVolumeCorrector.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void MusicVolumeCorrector::Awake() {
  FrameworkEvents& events = GetWorld().Get<Framework>().Events();
  beforeLoad_ = events.BeforeLoad.Subscribe([this] { OnBeforeLoad(); });
  sceneChange_ = events.AfterSceneChange.Subscribe([this](bool loadingGame) { OnSceneChange(loadingGame); });
  finishedLoading_ = events.FinishLoading.Subscribe([this] { OnSceneLoaded(); });
}

void MusicVolumeCorrector::OnDestroy() {
  beforeLoad_.Reset();
  sceneChange_.Reset();
  finishedLoading_.Reset();
}

void MusicVolumeCorrector::Start() { FindLongTracks(); }

void MusicVolumeCorrector::FindLongTracks() {
  soundObjs.clear();
  musicObjs.clear();
  for (AudioSource* source : GetWorld().Get<AudioSystem>().ActiveSources()) {
    if (!source || !source->GetClip()) continue;
    // Clip length alone decides the group; a clip of exactly the limit counts as an effect.
    if (source->GetClip()->Length() > MUSIC_MIN_SECONDS) musicObjs.emplace_back(source);
    else soundObjs.emplace_back(source);
  }
}

void MusicVolumeCorrector::OnSceneChange(bool /*loadingGame*/) {
  FindLongTracks();
  if (GetWorld().Get<Framework>().CurrentSceneName() == "EngineRoom") {
    isInEngineRoom = true;
    GetWorld().Log().Info("isInEngineRoom_VolumeAdjuster");
  } else {
    isInEngineRoom = false;
    GetWorld().Log().Info("is NOT InEngineRoom_VolumeAdjuster");
  }
}

void MusicVolumeCorrector::OnSceneLoaded() { FindLongTracks(); }

void MusicVolumeCorrector::OnBeforeLoad() {
  GetWorld().Log().Info("onBeforeLoad");
  for (const auto& ref : musicObjs) {
    AudioSource* source = ref.Get();
    if (!source) continue;
    if (Sound* sound = source->GetGameObject().GetComponent<Sound>()) sound->FadeOut(FADE_BEFORE_LOAD_SECONDS);
  }
}

bool MusicVolumeCorrector::StillAsWritten(const AudioSource& source) const {
  for (const Written& w : written_)
    if (w.source.Get() == &source) return w.volume == source.Volume();
  return false;
}

void MusicVolumeCorrector::Remember(AudioSource& source) {
  writtenThisFrame_.push_back({Ref<AudioSource>(source), source.Volume()});
}

void MusicVolumeCorrector::Correct(AudioSource& source, float factor, bool engineRoom) {
  // With a factor of 0.5, a volume of 0.8 becomes 0.4. Next frame it is still 0.4 and is left
  // alone; without this test it would sink to 0.2, then 0.1. Once other code sets a new volume,
  // that is scaled afresh.
  if (StillAsWritten(source)) {
    Remember(source);
    return;
  }
  source.SetVolume(source.Volume() * factor);
  source.SetMute(source.Volume() == 0.0f);
  if (engineRoom) source.SetVolume(source.Volume() * modifierForEngineRoom);
  Remember(source);
}

void MusicVolumeCorrector::LateUpdate() {
  const OptionsData* options = GetWorld().Get<Framework>().Options().Data();
  if (!options) return;
  writtenThisFrame_.clear();
  for (const auto& ref : soundObjs) {
    AudioSource* source = ref.Get();
    if (source && source->Volume() > SILENT_VOLUME) Correct(*source, options->sfxVolume, false);
  }
  for (const auto& ref : musicObjs) {
    AudioSource* source = ref.Get();
    if (!source || source->Volume() <= SILENT_VOLUME) continue;
    const Sound* sound = source->GetGameObject().GetComponent<Sound>();
    // Music without a Sound, or with a relative volume of zero, is left untouched.
    if (!sound || sound->relativeVolume == 0) continue;
    Correct(*source, options->musicVolume, isInEngineRoom);
  }
  // Sources skipped this frame drop out of the record and count as new next time.
  written_.swap(writtenThisFrame_);
}

}  // namespace quillow
