#pragma once
// "Continue": loads the save written last, the autosave or one made by hand (by the files' write times). Without any save it logs and does nothing. Finishes at once; the room comes up at the end of the frame.
#include "platform/framework/Action.h"

namespace quillow::rooms {

class ActionLoadNewestSave : public Action {
 public:
  ActionLoadNewestSave();
  float Run() override;
};

}  // namespace quillow::rooms
