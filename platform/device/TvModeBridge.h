#pragma once

namespace quillow {

// Stands in for Android's UI mode service, reached through the engine's Java bridge: the game asks
// the current mode type and compares it with the television constant.
class TvModeBridge {
 public:
  static constexpr int UI_MODE_TYPE_NORMAL = 1;
  static constexpr int UI_MODE_TYPE_TELEVISION = 4;

  explicit TvModeBridge(bool isTelevision) : television_(isTelevision) {}
  int GetCurrentModeType() const { return television_ ? UI_MODE_TYPE_TELEVISION : UI_MODE_TYPE_NORMAL; }
  bool IsTelevision() const { return television_; }
  void SetTelevision(bool television) { television_ = television; }

 private:
  bool television_;
};

}  // namespace quillow
