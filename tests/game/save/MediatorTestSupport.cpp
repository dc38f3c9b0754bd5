/*
 * Binds a fresh handler to the current world's framework, so a test that calls NewWorld must
 * install again, and builds save texts that differ in one flag.
 */
#include "tests/game/save/MediatorTestSupport.h"

#include "platform/framework/SaveSerializer.h"

namespace quillow::testing {

void MediatorTest::Install() {
  mediator = std::make_shared<SaveFileHandlerMediator>(fw());
  fw().Saves().SetSaveFileHandler(mediator);
}

std::string MediatorTest::SaveTextWithFlag(bool flag) {
  SaveData data;
  data.mainData.globalVariables[5] = flag;
  data.playerData.push_back({0, 1, "Study", {0, 0, 0}, {}});
  return SaveSerializer::JoinFile(data, SceneData{"Study", {}});
}

}  // namespace quillow::testing
