/*
 * Builds the whole bug reporter from code: the toggle, the form, the message panels and the
 * painter, along with the components that run them. Small helpers create each control as fractions
 * of its parent, and Build passes the finished pieces to BugReportFormLayout, which reads their
 * anchors as the design. It then links UsageExample and UIManager to the controls and to each
 * other, and attaches the listeners last. The toggle, the form and the painter share one piece of
 * state, the form's visibility: the toggle sets it, a paint button takes the form away, and the
 * painter's disabling brings it back while the toggle is on.
 */
#include "game/bugreport/BugReporterPanel.h"

#include <cmath>

#include "game/bugreport/BugReportFormLayout.h"
#include "game/bugreport/Painter.h"
#include "game/bugreport/UIManager.h"
#include "game/bugreport/UsageExample.h"
#include "game/bugreport/rotate.h"
#include "game/shell/GameTexts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ColorConversion.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Sound.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GuiSkin.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaAnchors.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace quillow {

namespace {

// Components run from 0 to 1, the fourth being opacity. PANEL and BUTTON are dark and carry white
// text, while FIELD is light and carries INK, so changing one of a pair affects whether its text
// can be read.
const Color PANEL{0.16f, 0.08f, 0.3f, 0.94f};
const Color FIELD{0.95f, 0.93f, 1, 1};
const Color BUTTON{0.42f, 0.25f, 0.7f, 1};
const Color INK{0.1f, 0.05f, 0.2f, 1};

// The object spans this part of its parent (fractions, origin at the lower left).
RectTransform& Span(GameObject& o, float x0, float y0, float x1, float y1) {
  RectTransform& rt = RectTransform::Ensure(o);
  rt.SetAnchors({x0, y0}, {x1, y1});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetAnchoredPosition({0, 0});
  // With position and size offsets at zero the anchors alone give the rectangle.
  // BugReportFormLayout relies on this, as it later moves the pieces by setting nothing but
  // anchors.
  rt.SetSizeDelta({0, 0});
  return rt;
}

// Fractions nest: a field from 0.05 to 0.95 of a form that spans 0.03 to 0.62 of the canvas runs
// from 0.03 + 0.05 * 0.59 = 0.0595 to 0.03 + 0.95 * 0.59 = 0.5905 of the canvas width.
GameObject& Child(World& w, const std::string& name, GameObject& parent, float x0, float y0, float x1, float y1) {
  GameObject& o = w.CreateObject(name, &parent.GetTransform());
  Span(o, x0, y0, x1, y1);
  return o;
}

Text& Label(World& w, GameObject& parent, const std::string& text, int size, Color colour,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  // The text keeps 3 percent of the parent's width free on both sides and uses its full height.
  GameObject& o = Child(w, "Text", parent, 0.03f, 0, 0.97f, 1);
  auto& t = o.AddComponent<Text>();
  // A key of the game's texts follows the language; anything else is shown as it is.
  if (GameTexts::Find(text)) GameTexts::Follow(t, text);
  else t.SetText(text);
  // For texts under the reporter's canvas this becomes the design size that BugReportFormLayout
  // multiplies on larger or denser screens.
  t.SetFontSize(size);
  t.SetColor(colour);
  t.SetAlignment(alignment);
  // The label lies over its control, so it must let pointer hits through to the graphic beneath
  // it.
  t.SetRaycastTarget(false);
  return t;
}

Button& MakeButton(World& w, const std::string& name, GameObject& parent, const std::string& text, float x0, float y0,
                   float x1, float y1) {
  GameObject& o = Child(w, name, parent, x0, y0, x1, y1);
  auto& image = o.AddComponent<Image>();
  image.SetColor(BUTTON);
  auto& button = o.AddComponent<Button>();
  // The background image doubles as the button's target graphic, the label being no target for the
  // pointer.
  button.SetTargetGraphic(&image);
  Label(w, o, text, 18, Color::White());
  return button;
}

// Only the height is a parameter; the width is fixed at 0.05 to 0.95 of the parent. The typed text
// and the placeholder are two labels over the same area, with equal size and alignment so that one
// takes the other's place without a jump.
InputField& MakeField(World& w, const std::string& name, GameObject& parent, const std::string& placeholder, float y0,
                      float y1) {
  GameObject& o = Child(w, name, parent, 0.05f, y0, 0.95f, y1);
  auto& image = o.AddComponent<Image>();
  image.SetColor(FIELD);
  auto& field = o.AddComponent<InputField>();
  field.SetTargetGraphic(&image);
  Text& shown = Label(w, o, "", 18, INK, TextAnchor::UpperLeft);
  Text& hint = Label(w, o, placeholder, 18, Color{0.5f, 0.45f, 0.6f, 1}, TextAnchor::UpperLeft);
  field.SetTextComponent(&shown);
  field.SetPlaceholder(&hint);
  return field;
}

// The message panels share one rectangle, so two shown together would cover each other. In the
// design it starts at 0.64, just to the right of the form, which ends at 0.62. Each panel is built
// hidden and is switched on from elsewhere.
GameObject& MessagePanel(World& w, const std::string& name, GameObject& parent, const std::string& text, Color colour) {
  GameObject& o = Child(w, name, parent, 0.64f, 0.42f, 0.98f, 0.58f);
  o.AddComponent<SafeAreaAnchors>();
  o.AddComponent<Image>().SetColor(colour);
  Label(w, o, text, 20, Color::White());
  o.SetActive(false);
  return o;
}

// The panel sounds each time it is shown. The reporter holds the game still, so the sound runs
// on real time.
void SoundsWhenShown(GameObject& panel, const char* clip, float seconds) {
  auto& source = panel.AddComponent<AudioSource>();
  source.SetClip(AudioClip::Create(clip, seconds));
  source.SetFollowsGameTime(false);
  panel.AddComponent<Sound>();
}

// One pixel is enough for a plain background, and the calls here ask for no more. The pixels are
// filled before Apply, as in the other texture helpers.
std::shared_ptr<Texture> Solid(const std::string& name, int w, int h, Color32 c) {
  auto t = std::make_shared<Texture>(w, h, false, true);
  t->SetName(name);
  for (auto& p : t->MutablePixels()) p = c;
  t->Apply(false);
  return t;
}

// The colour wheel: hue by the angle (0 towards the right, counter-clockwise), saturation by the
// distance from the centre, full brightness; transparent outside the circle.
std::shared_ptr<Texture> ColourWheel(int size) {
  auto t = std::make_shared<Texture>(size, size, false, true);
  t->SetName("ColorCircle");
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half pixel measures from pixel centres and keeps the wheel symmetrical: at size 128
      // the first column lies at 0.5 - 64 = -63.5 and the last at 127.5 - 64 = 63.5.
      const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Corner pixels keep the new texture's initial value. At size 128 a corner is about 89.8
      // from the centre, beyond the radius of 64. The test also keeps the saturation below from
      // passing 1.
      if (d > half) continue;
      // The arc tangent is negative in the lower half, so the angle is wrapped before it is
      // scaled: straight down is -90 degrees, which becomes 270 and a hue of 0.75.
      const float hue = WrapDegrees(glm::degrees(std::atan2(dy, dx))) / 360.0f;
      t->SetPixel(x, y, Color32::FromColor(HSVToRGB(hue, d / half, 1)));
    }
  }
  t->Apply(false);
  return t;
}

// Makes the painter window's look without any asset: each style gets its colours, padding and
// sizes first and is then added to the skin under its name.
std::shared_ptr<GuiSkin> PainterSkin() {
  auto skin = std::make_shared<GuiSkin>("PainterSkin");
  skin->fontSize = 16;
  GuiStyle box("PurpleBox");
  box.normal.background = Solid("PurpleBoxBackground", 1, 1, Color32{52, 24, 92, 240});
  box.padding = {12, 12, 12, 12};
  skin->AddStyle(box);
  GuiStyle tool("Tool");
  tool.normal.background = Solid("ToolBackground", 1, 1, Color32{110, 70, 170, 255});
  tool.active.background = Solid("ToolPressed", 1, 1, Color32{200, 160, 255, 255});
  tool.padding = {4, 4, 4, 4};
  tool.fixedHeight = 40;
  skin->AddStyle(tool);
  // Two buttons of the same look under separate style names. The name also begins the texture
  // names, as in "SaveBackground" and "SaveHover".
  for (const char* name : {"ClearDrawing", "Save"}) {
    GuiStyle button(name);
    button.normal.background = Solid(std::string(name) + "Background", 1, 1, Color32{120, 80, 190, 255});
    button.hover.background = Solid(std::string(name) + "Hover", 1, 1, Color32{150, 110, 220, 255});
    button.normal.textColor = Color::White();
    button.alignment = TextAnchor::MiddleCenter;
    button.padding = {8, 8, 6, 6};
    button.fixedHeight = 34;
    button.stretchWidth = true;
    skin->AddStyle(button);
  }
  GuiStyle label("label");
  label.normal.textColor = Color::White();
  skin->AddStyle(label);
  GuiStyle picker("ColorcirclePicker");
  picker.normal.background = Solid("PickerMarker", 1, 1, Color32{0, 0, 0, 255});
  skin->AddStyle(picker);
  return skin;
}

// Small pictures for the toolbar: a brush, an eraser, nothing.
std::shared_ptr<Texture> Icon(const std::string& name, Color32 c, bool slanted) {
  auto t = std::make_shared<Texture>(32, 32, false, true);
  t->SetName(name);
  // Only the middle 20 by 20 pixels, 6 to 25 each way, are drawn, which leaves a border of 6. The
  // slanted form keeps a diagonal band: x 10, y 6 differs by 4 and is drawn, while x 16, y 6
  // differs by 10 and is left out.
  for (int y = 6; y < 26; ++y)
    for (int x = 6; x < 26; ++x)
      if (!slanted || std::abs((x - 6) - (y - 6)) < 6) t->SetPixel(x, y, c);
  t->Apply(false);
  return t;
}

}  // namespace

// The order matters: controls first, then the layout that measures them, then the components that
// refer to them, then the listeners. The returned parts let the caller reach the controls without
// searching for them by name.
BugReporterPanel::Parts BugReporterPanel::Build(World& w, const BugReporterSettings& s) {
  Parts parts;
  GameObject& root = w.CreateObject("BugReporter");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetSortingOrder(SORTING_ORDER);
  root.AddComponent<GraphicRaycaster>();
  // The root needs a rectangle of its own, because the children's anchors are fractions of it.
  RectTransform::Ensure(root);
  parts.canvas = &canvas;

  // The toggle that opens the form; Shift+B shows or hides it.
  // The toggle and the form are laid out for the screen by BugReportFormLayout (below).
  GameObject& toggleObject = Child(w, "ShowReportBugUIToggle", root, 0.84f, 0.92f, 0.99f, 0.985f);
  auto& toggleImage = toggleObject.AddComponent<Image>();
  toggleImage.SetColor(BUTTON);
  auto& toggle = toggleObject.AddComponent<Toggle>();
  toggle.SetTargetGraphic(&toggleImage);
  // Off agrees with the form, which also starts hidden; the listener added further down keeps the
  // two in step from then on.
  toggle.SetIsOnWithoutNotify(false);
  Label(w, toggleObject, "bug.report", 18, Color::White());
  // The toggle starts hidden and nothing in Build shows it, so the caller or another component has
  // to.
  toggleObject.SetActive(false);
  parts.toggle = &toggle;

  GameObject& version = Child(w, "Version", root, 0.01f, 0.005f, 0.2f, 0.045f);
  // The version line is not among the pieces given to BugReportFormLayout, so it needs its own
  // component for the safe area. The message panels are in the same position.
  version.AddComponent<SafeAreaAnchors>();
  Text& versionText = Label(w, version, s.version, 14, Color{0.8f, 0.8f, 0.9f, 1}, TextAnchor::LowerLeft);

  GameObject& form = Child(w, "ReportPanel", root, 0.03f, 0.06f, 0.62f, 0.9f);
  form.AddComponent<Image>().SetColor(PANEL);
  parts.formPanel = &form;
  GameObject& heading = Child(w, "Heading", form, 0, 0.91f, 1, 0.99f);
  Label(w, heading, "bug.report", 24, Color::White());
  // The rows go down the form with a gap of 0.02 between them: name 0.82 to 0.89, title 0.73 to
  // 0.8, description 0.52 to 0.71, then the type and screenshot buttons at 0.43 to 0.5. A row made
  // higher here has to take its room from a neighbour.
  parts.playerName = &MakeField(w, "PlayerName", form, "bug.name", 0.82f, 0.89f);
  parts.title = &MakeField(w, "Title", form, "bug.title", 0.73f, 0.8f);
  parts.description = &MakeField(w, "Description", form, "bug.what", 0.52f, 0.71f);

  GameObject& typeObject = Child(w, "ReportType", form, 0.05f, 0.43f, 0.45f, 0.5f);
  auto& typeImage = typeObject.AddComponent<Image>();
  typeImage.SetColor(FIELD);
  // The dropdown gets no choices here; the report types from the settings go to the reporter
  // component below.
  auto& dropdown = typeObject.AddComponent<Dropdown>();
  dropdown.SetTargetGraphic(&typeImage);
  dropdown.SetCaptionText(&Label(w, typeObject, "", 18, INK));
  parts.reportType = &dropdown;
  parts.screenshotButton = &MakeButton(w, "TakeScreenshot", form, "bug.screenshot", 0.55f, 0.43f, 0.95f, 0.5f);

  // A negative setting counts as zero, which gives a form without screenshot slots or their
  // buttons.
  const int slotCount = std::max(0, s.slots);
  for (int i = 0; i < slotCount; ++i) {
    // Slots are 0.27 wide and start 0.3 apart: the first spans 0.05 to 0.32, the second 0.35 to
    // 0.62 and the third 0.65 to 0.92.
    const float x0 = 0.05f + 0.3f * static_cast<float>(i);
    GameObject& slot = Child(w, "Slot" + std::to_string(i), form, x0, 0.2f, x0 + 0.27f, 0.39f);
    auto& image = slot.AddComponent<RawImage>();
    image.SetColor(UIManager::FREE_SLOT_COLOR);
    // The slot, paint and remove lists grow by one entry together, so one index means the same
    // screenshot in all three. The listeners below and BugReportFormLayout depend on that.
    parts.slots.push_back(&image);
    parts.paintButtons.push_back(
        &MakeButton(w, "Paint" + std::to_string(i), form, "bug.paint", x0, 0.13f, x0 + 0.13f, 0.185f));
    parts.removeButtons.push_back(
        &MakeButton(w, "Remove" + std::to_string(i), form, "bug.remove", x0 + 0.14f, 0.13f, x0 + 0.27f, 0.185f));
  }
  parts.sendButton = &MakeButton(w, "Send", form, "bug.send", 0.3f, 0.025f, 0.7f, 0.1f);
  // Hidden only from view: BugReportFormLayout also asks for the texts of inactive children, so
  // the form is already scaled when it is first opened.
  form.SetActive(false);

  parts.inProgress = &MessagePanel(w, "InProgress", root, "bug.sending", Color{0.2f, 0.3f, 0.6f, 0.95f});
  // As a child of the progress panel, the spinner appears and disappears with it.
  GameObject& spinner = Child(w, "Spinner", *parts.inProgress.Get(), 0.03f, 0.25f, 0.13f, 0.75f);
  spinner.AddComponent<Image>().SetColor(Color::White());
  spinner.AddComponent<rotate>().vel = -180;
  parts.success = &MessagePanel(w, "Success", root, "bug.sent", Color{0.15f, 0.5f, 0.25f, 0.95f});
  parts.fillInForm = &MessagePanel(w, "FillInForm", root, "bug.fill", Color{0.6f, 0.4f, 0.1f, 0.95f});
  parts.failure = &MessagePanel(w, "Failure", root, "bug.failed", Color{0.6f, 0.15f, 0.15f, 0.95f});
  SoundsWhenShown(*parts.inProgress.Get(), "Bug Report Sending", 0.3f);
  SoundsWhenShown(*parts.success.Get(), "Bug Report Sent", 0.32f);
  SoundsWhenShown(*parts.failure.Get(), "Bug Report Failed", 0.55f);

  GameObject& painterObject = w.CreateObject("Painter", &root.GetTransform());
  auto& painter = painterObject.AddComponent<Painter>();
  painter.gskin = PainterSkin();
  // The third icon is drawn with zero opacity, so the entry for no tool exists in the list but
  // shows nothing.
  painter.toolIcons = {Icon("BrushIcon", Color32{255, 255, 255, 255}, true),
                       Icon("EraserIcon", Color32{255, 180, 200, 255}, false),
                       Icon("NoToolIcon", Color32{0, 0, 0, 0}, false)};
  painter.colorCircleTex = ColourWheel(128);
  painter.clearDwatingIcon = Icon("ClearDrawingIcon", Color32{255, 90, 90, 255}, false);
  painter.brushColor = Color{1, 0.1f, 0.1f, 1};
  // Switched off before the _OnDisable handler is added below, so this first disabling cannot run
  // it.
  painter.SetEnabled(false);
  parts.painter = &painter;

  // These must be the finished objects at their design anchors, because Bind reads each anchor as
  // the design and lays the form out at once.
  BugReportFormLayout::Pieces pieces;
  pieces.toggle = &toggleObject;
  pieces.form = &form;
  pieces.heading = &heading;
  pieces.playerName = &parts.playerName->GetGameObject();
  pieces.title = &parts.title->GetGameObject();
  pieces.description = &parts.description->GetGameObject();
  pieces.reportType = &typeObject;
  pieces.screenshot = &parts.screenshotButton->GetGameObject();
  pieces.send = &parts.sendButton->GetGameObject();
  for (const auto& slot : parts.slots) pieces.slots.emplace_back(&slot->GetGameObject());
  for (const auto& b : parts.paintButtons) pieces.paints.emplace_back(&b->GetGameObject());
  for (const auto& b : parts.removeButtons) pieces.removes.emplace_back(&b->GetGameObject());
  // Bind also collects the texts under the canvas, so it comes after the last label. A text added
  // later would keep its own size when the others grow.
  root.AddComponent<BugReportFormLayout>().Bind(std::move(pieces));

  auto& reporter = root.AddComponent<UsageExample>();
  reporter.yourKey = s.key;
  reporter.yourToken = s.token;
  reporter.currentBoard = s.board;
  reporter.trelloUrl = s.trelloUrl;
  reporter.trelloTimeouts = s.timeouts;
  // The reporter gets the report types in the order of the settings, each with a null second
  // value.
  for (const auto& type : s.reportTypes) reporter.reportTypes.push_back({type, nullptr});
  reporter.inProgressUI = parts.inProgress;
  reporter.successUI = parts.success;
  reporter.fillInFormMessageUI = parts.fillInForm;
  reporter.failureUI = parts.failure;
  reporter.versionTextObject = &versionText;
  parts.reporter = &reporter;

  auto& manager = root.AddComponent<UIManager>();
  manager.canvas = &canvas;
  manager.inputPlayerName = parts.playerName;
  manager.inputTitle = parts.title;
  manager.inputDescription = parts.description;
  manager.reportOptionsDropDown = &dropdown;
  manager.painter = &painter;
  manager.screenshotSlots = parts.slots;
  // The reporter was made before the manager existed, so this link can only be set here.
  reporter.uimanager = &manager;
  parts.form = &manager;

  // What the scene binds to the panel's controls.
  Ref<UIManager> m(&manager);
  // The listeners hold Refs and test them on each call, because a control can fire or the painter
  // can be disabled after one of the other objects has been destroyed.
  Ref<GameObject> formRef(&form);
  Ref<Toggle> toggleRef(&toggle);
  painter._OnDisable.push_back([formRef, toggleRef] {
    // The form returns only while the toggle is on. If the toggle was switched off during
    // painting, closing the painter leaves the form hidden.
    if (GameObject* f = formRef.Get(); f && toggleRef && toggleRef->IsOn()) f->SetActive(true);
  });
  toggle.onValueChanged.AddListener([m, formRef](bool on) {
    if (GameObject* f = formRef.Get()) f->SetActive(on);
    // Called on closing as well as on opening, after the form has changed, and without being told
    // which of the two it was.
    if (UIManager* manager = m.Get()) manager->PauseGame();
  });
  parts.screenshotButton->onClick.AddListener([m] {
    if (UIManager* manager = m.Get()) manager->TakeScreenshotButton();
  });
  parts.sendButton->onClick.AddListener([m] {
    if (UIManager* manager = m.Get()) manager->ReportIssue();
  });
  // The count is the one the lists were filled with, so every index is in range. Each listener
  // keeps its own copy of i and thus stays with its slot.
  for (int i = 0; i < slotCount; ++i) {
    Ref<RawImage> slot = parts.slots[i];
    parts.paintButtons[i]->onClick.AddListener([m, i, formRef, slot] {
      UIManager* manager = m.Get();
      if (!manager) return;
      // The painter's window lies over the form: the form steps aside so clicks meant for the
      // painter cannot reach its controls.
      if (slot && slot->GetTexture())
        if (GameObject* f = formRef.Get()) f->SetActive(false);
      // Called for an empty slot too, but then the form stays up. Hiding it without a painter to
      // close would leave only the toggle to bring it back.
      manager->OpenPainter(i);
    });
    parts.removeButtons[i]->onClick.AddListener([m, i] {
      if (UIManager* manager = m.Get()) manager->RemoveScreenshot(i);
    });
  }
  return parts;
}

}  // namespace quillow
