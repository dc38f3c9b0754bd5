/*
 * Counts the frames with a touch and, past a threshold, copies the framework's selected cursor
 * picture into the image on each further touch frame. The first update without a touch after that
 * restores the transparent texture and restarts the count.
 */
#include "game/input/CursorScript.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/ui/RawImage.h"

namespace quillow {

void CursorScript::Awake() { GetWorld().DontDestroyOnLoad(GetGameObject()); }

void CursorScript::Update() {
  World& world = GetWorld();
  RawImage* image = CursorImageObject.Get();
  if (world.Get<InputManager>().TouchCount() > 0) {
    ++timer;
    // Counts 1 to 10 stop here; the 11th touch frame is the first to show.
    if (timer < SHOW_AFTER_FRAMES) return;
    isActive = true;
    // With no icon selected (or the plain pointer, icon 0) there is nothing worth showing.
    const CursorSystem& cursor = world.Get<Framework>().Cursor();
    const int selected = cursor.SelectedCursor();
    if (selected != -1 && selected != 0 && image) image->SetTexture(cursor.CurrentCursorTexture());
    return;
  }
  if (!isActive) return;
  timer = 0;
  isActive = false;
  if (transparent && image) image->SetTexture(transparent);
}

}  // namespace quillow
