#pragma once
// What the game is doing: normal gameplay, a cut-scene (an action list that pauses gameplay is
// running) or paused (a menu that pauses the game is on, or the game asked for a pause).
namespace quillow {

class Framework;

class GameState {
 public:
  explicit GameState(Framework& framework) : framework_(framework) {}

  bool IsPaused() const;
  void SetPaused(bool paused) { pausedByGame_ = paused; }
  bool IsInCutscene() const;
  bool IsInSkippableCutscene() const;
  // Neither paused nor in a cut-scene.
  bool IsInGameplay() const;

  // Scripts may take direct control from the player for a while (walking by stick or keys).
  void SetDirectControlLocked(bool locked) { directControlLocked_ = locked; }
  bool IsDirectControlLocked() const { return directControlLocked_; }
  // The player may be steered now: in gameplay, the input system on, a player in the scene and
  // direct control not locked.
  bool CanDirectlyControlPlayer() const;

 private:
  Framework& framework_;
  bool pausedByGame_ = false;
  bool directControlLocked_ = false;
};

}  // namespace quillow
