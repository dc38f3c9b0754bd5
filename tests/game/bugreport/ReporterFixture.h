#pragma once
// The bug reporter's panel in a room, talking to a fake Trello on 127.0.0.1, driven through the
// mouse and the keyboard's text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/bugreport/BugReporterPanel.h"
#include "game/bugreport/UIManager.h"
#include "game/bugreport/UsageExample.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/trello/FakeTrelloServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

class ReporterFixture : public WorldFixture {
 protected:
  static constexpr const char* KEY = "k3y-5c1e0b7d9a";
  static constexpr const char* TOKEN = "t0k-9d7a44e1f0c2";

  void SetUp() override { ResetServer(); }

  // Replaces the server and its boards with a new set, so a test can call it again for an empty
  // start. Settings made earlier still hold the former server's address, so take new ones
  // afterwards.
  void ResetServer() {
    server = std::make_unique<FakeTrelloServer>(KEY, TOKEN);
    ASSERT_TRUE(server->Start());
    boardId = server->AddBoard("Quillow Bugs");
    // A second board without a list, so the reporter has to pick its board from several.
    server->AddBoard("Garden");
    server->AddList(boardId, "Bug");
  }

  BugReporterSettings Settings() const {
    BugReporterSettings s;
    s.key = KEY;
    s.token = TOKEN;
    s.trelloUrl = server->BaseUrl();
    // Room for a loaded machine: these only bound round trips to the server on this machine that
    // are meant to succeed (the tests of a stalled server set their own).
    s.timeouts = {10000, 15000, 15000};
    return s;
  }

  // Builds the room with the reporter; waits (real time) until start-up has ended.
  void StartReporter(const BugReporterSettings& settings, bool waitForConnection = true) {
    DeviceFacts facts;
    facts.deviceModel = "Test Phone 7";
    facts.operatingSystem = "TestOS 3";
    facts.processorType = "TestCPU";
    facts.graphicsDeviceName = "TestGPU";
    facts.graphicsDeviceVersion = "TestGL 2";
    facts.graphicsMemorySize = 512;
    facts.systemMemorySize = 4096;
    facts.userName = "ada";
    world().System().SetFacts(facts);
    // The settings are captured by value and the panel's parts are handed out through the fixture.
    LoadScene("Room", [this, settings](World& w) {
      w.CreateObject("EventSystem").AddComponent<EventSystem>();
      parts = BugReporterPanel::Build(w, settings);
    });
    parts.toggle->GetGameObject().SetActive(true);  // what Shift+B does in the game
    StepFrames(1);
    // Tests that expect the connection to fail, or want to watch it being made, pass false and do
    // their own waiting.
    if (waitForConnection) {
      ASSERT_TRUE(host().StepUntilRealTime([this] { return parts.reporter->IsConnected(); }));
    }
  }

  Vector2 CentreOf(const Component& c) { return RectTransform::Ensure(c.GetGameObject()).ScreenRect().Center(); }
  void ClickOn(const Component& c) { input.Click(CentreOf(c)); }
  void Type(InputField& field, const std::string& text) {
    ClickOn(field);
    EventSystem::Current(world())->SendText(text);
    StepFrames(1);
  }
  void OpenForm() {
    // A click flips the toggle, so it is sent only when the form is closed; a second call changes
    // nothing.
    if (!parts.toggle->IsOn()) ClickOn(*parts.toggle.Get());
  }
  void CloseForm() {
    if (parts.toggle->IsOn()) ClickOn(*parts.toggle.Get());
  }
  void Fill(const std::string& name, const std::string& title, const std::string& description) {
    // The fields can be clicked only while the form is showing, and each Type call clicks its
    // field first so the text goes there.
    OpenForm();
    Type(*parts.playerName.Get(), name);
    Type(*parts.title.Get(), title);
    Type(*parts.description.Get(), description);
  }
  void TakeScreenshots(int n) {
    for (int i = 0; i < n; ++i) {
      ClickOn(*parts.screenshotButton.Get());
      StepFrames(1);
    }
  }
  void Send() { ClickOn(*parts.sendButton.Get()); }

  // The limit is ten seconds of real time, since the server's answers do not follow the game
  // clock.
  bool WaitFor(const std::function<bool()>& condition) { return host().StepUntilRealTime(condition, 10.0); }
  // Waits until the reporter is neither sending nor showing its in-progress panel.
  bool WaitForSendToEnd() {
    // An inactive panel meets the condition at once, so call this after the send has put the panel
    // up.
    return WaitFor([this] { return !parts.inProgress->ActiveSelf(); });
  }
  // The result points into the given vector, so that vector must outlive it. With equal names the
  // first card wins; no match gives null.
  const FakeTrelloServer::Card* CardNamed(const std::vector<FakeTrelloServer::Card>& cards, const std::string& name) {
    for (const auto& c : cards)
      if (c.name == name) return &c;
    return nullptr;
  }
  std::filesystem::path Data() const { return dataFolder().Path(); }
  // The report folders directly in the data folder whose name starts with the text.
  std::vector<std::filesystem::path> ReportFolders(const std::string& start) const {
    std::vector<std::filesystem::path> out;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The folders come in no fixed order.
    for (const auto& e : std::filesystem::directory_iterator(Data()))
      if (e.is_directory() && e.path().filename().string().rfind(start, 0) == 0) out.push_back(e.path());
    return out;
  }

  std::unique_ptr<FakeTrelloServer> server;
  std::string boardId;
  BugReporterPanel::Parts parts;
  InputDriver input{*this};
};

}  // namespace quillow::testing
