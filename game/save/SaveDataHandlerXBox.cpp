/*
 * Both cloud reads ignore their arguments and answer with empty text, so a caller gets no save
 * data from them.
 */
#include "game/save/SaveDataHandlerXBox.h"

namespace quillow {

std::string SaveDataHandlerXBox::LoadDataFromCloud(const std::string& /*filename*/, const SaveFile* /*saveFile*/,
                                                   bool /*isImport*/) {
  return "";
}

std::string SaveDataHandlerXBox::LoadDataFromCloudBinary(const std::string& /*filename*/) { return ""; }

}  // namespace quillow
