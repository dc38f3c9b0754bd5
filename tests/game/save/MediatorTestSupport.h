#pragma once
// The fixture of the save-file handler's tests (SaveFileHandlerMediator*Test.cpp): the game's
// handler installed on the desktop build's plain files.
#include <memory>
#include <string>

#include "game/save/SaveFileHandlerMediator.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow::testing {

class MediatorTest : public SaveFixture {
 protected:
  MediatorTest() { Install(); }

  void Install();

  SaveFile Record(int saveID, const std::string& fileName = "") {
    SaveFile record;
    record.saveID = saveID;
    record.fileName = fileName;
    return record;
  }

  // A save text whose global variable 5 is set as given.
  static std::string SaveTextWithFlag(bool flag);

  std::shared_ptr<SaveFileHandlerMediator> mediator;
};

}  // namespace quillow::testing
