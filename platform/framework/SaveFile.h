#pragma once
// One save game as the save system lists it.
#include <memory>
#include <string>

namespace quillow {

class Texture;

struct SaveFile {
  int saveID = -1;
  int profileID = 0;
  std::string label;
  // The picture of the save, when one has been taken or loaded.
  std::shared_ptr<Texture> screenShot;
  // Full paths. The screenshot name is "" when saves have no screenshots.
  std::string fileName;
  std::string screenshotFilename;
  bool isAutoSave = false;
  // Seconds since 1970 of the last write, 0 when not known.
  long long updatedTime = 0;
};

}  // namespace quillow
