#include "game/bugreport/UsageExample.h"

#ifdef __EMSCRIPTEN__
#include "platform/host/web/PageReportPost.h"
#endif

#include <ctime>
#include <filesystem>
#include <regex>
#include <system_error>

#include "game/bugreport/UIManager.h"
#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/ui/Text.h"
#include "platform/core/Utf8.h"

namespace quillow {

namespace {

constexpr const char* SEPARATOR_LONG = "------------------";
constexpr const char* SEPARATOR_SHORT = "--";
// The device block's entries: the first this many of the collected log are never dropped.
constexpr std::size_t DEVICE_BLOCK_SIZE = 9;

// Clears a flag when the routine that set it ends, also when it is stopped.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
};

struct DeliveringGuard {
  std::set<std::string>& set;
  std::string id;
  ~DeliveringGuard() { set.erase(id); }
};

}  // namespace

// ---- log collection ----

void UsageExample::AddDeviceBlock() {
  const DeviceFacts& facts = GetWorld().System().Facts();
  const std::string lines[] = {facts.deviceModel,
                               facts.operatingSystem,
                               facts.processorType,
                               facts.graphicsDeviceName,
                               facts.graphicsDeviceVersion,
                               "Vram: " + std::to_string(facts.graphicsMemorySize) + " MB",
                               "SystemRam: " + std::to_string(facts.systemMemorySize) + " MB",
                               SEPARATOR_LONG,
                               SEPARATOR_SHORT};
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    conditions.push_back(lines[i]);
    stackTraces.push_back(i == 7 ? SEPARATOR_LONG : i == 8 ? SEPARATOR_SHORT : "");
  }
}

void UsageExample::OnEnable() {
  if (IsDuplicate()) return;
  AddDeviceBlock();
  logSubscription = GetWorld().Log().LogMessageReceived.Subscribe(
      [this](const std::string& condition, const std::string& stackTrace, LogType type) {
        Log(condition, stackTrace, type);
      });
  if (Text* version = versionTextObject.Get()) versionNr = version->GetText();
}

void UsageExample::OnDisable() { logSubscription.Reset(); }

void UsageExample::Log(const std::string& condition, const std::string& stackTrace, LogType /*type*/) {
  conditions.push_back(condition);
  stackTraces.push_back(stackTrace);
  // A long session would otherwise grow the log, and the upload, without end: the device block
  // stays, the oldest messages after it go.
  while (conditions.size() > DEVICE_BLOCK_SIZE + MAX_LOG_MESSAGES) {
    conditions.erase(conditions.begin() + DEVICE_BLOCK_SIZE);
    stackTraces.erase(stackTraces.begin() + DEVICE_BLOCK_SIZE);
  }
}

std::string UsageExample::ScrubSecrets(std::string text) const {
  if (trello) return trello->Scrub(std::move(text));
  return TrelloClient(GetWorld(), yourKey, yourToken).Scrub(std::move(text));
}

std::string UsageExample::ShortLog() const {
  std::string log = "User_" + GetWorld().System().Facts().userName + "\n";
  log += "Build version_" + versionNr + "\n";
  log += "\n";
  for (const auto& c : conditions) log += c + "\n";
  return ScrubSecrets(std::move(log));
}

// ---- files ----

std::optional<std::string> UsageExample::NewestFileOfDirectory(const std::string& directoryPath) {
  std::error_code ec;
  if (!std::filesystem::is_directory(directoryPath, ec)) return std::nullopt;
  std::optional<std::string> newest;
  std::filesystem::file_time_type newestTime{};
  for (const auto& entry : std::filesystem::directory_iterator(directoryPath, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (name == "output_log.txt") continue;
    const auto time = entry.last_write_time(ec);
    if (ec) continue;
    if (!newest || time > newestTime) {
      newest = name;
      newestTime = time;
    }
  }
  return newest;
}

std::optional<std::string> UsageExample::NewestSaveFileOfDirectory(const std::string& directoryPath) {
  static const std::regex saveName(R"(Quillow_[0-9]+(_[0-9]+)?\.save)");
  std::error_code ec;
  if (!std::filesystem::is_directory(directoryPath, ec)) return std::nullopt;
  std::optional<std::string> newest;
  std::filesystem::file_time_type newestTime{};
  for (const auto& entry : std::filesystem::directory_iterator(directoryPath, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, saveName)) continue;
    const auto time = entry.last_write_time(ec);
    if (ec) continue;
    if (!newest || time > newestTime) {
      newest = name;
      newestTime = time;
    }
  }
  return newest;
}

std::string UsageExample::FolderTitle(const std::string& title) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(title[i]);
    const bool continuation = Utf8::IsContinuation(title[i]);
    if (!continuation && ++characters > MAX_FOLDER_TITLE) break;
    // Path separators and what other systems forbid too, so the folder is the same everywhere
    // and always lies directly in the data folder.
    const bool forbidden = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                           c == '"' || c == '<' || c == '>' || c == '|';
    out += forbidden ? '_' : static_cast<char>(c);
  }
  return out;
}

std::string UsageExample::ReportFolderPath(const std::string& title, std::chrono::system_clock::time_point when) const {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%m%d%I%M", &local);  // MMddhhmm: a 12-hour clock
  return GetWorld().Folders().PersistentDataPath() + "/" + FolderTitle(title) + stamp;
}

ReportOutbox& UsageExample::Outbox() {
  if (!outbox)
    outbox = std::make_unique<ReportOutbox>(GetWorld().Folders().EngineFolder("outbox"),
                                            GetWorld().Folders().EngineFolder("staging"));
  return *outbox;
}

Routine UsageExample::SetActiveForSecondsRoutine(Ref<GameObject> gameObject, float timeInSeconds, bool setActive) {
  if (GameObject* o = gameObject.Get()) o->SetActive(setActive);
  co_await WaitForSeconds{timeInSeconds};
  if (GameObject* o = gameObject.Get()) o->SetActive(!setActive);
}

// ---- Trello ----

void UsageExample::Start() {
  if (IsDuplicate()) return;
  StartCoroutine(StartupRoutine());
}

Routine UsageExample::StartupRoutine() {
#ifdef __EMSCRIPTEN__
  // In the browser the page's server sends reports on; what waits here goes to it now.
  for (const OutboxReport& pending : Outbox().Pending()) {
    std::vector<std::string> payloads;
    for (std::size_t i = 0; i < pending.attachments.size(); ++i)
      payloads.push_back(Outbox().Payload(pending, i).value_or(std::string()));
    std::string error;
    if (PostReportToPage(pending, payloads, error)) Outbox().Remove(pending.id);
    else GetWorld().Log().Warning("The report \"" + pending.title + "\" waits in the outbox: " + error);
  }
  co_return;
#else
  co_await Connect();
  if (connected) co_await FlushOutbox();
#endif
}

Routine UsageExample::Connect() {
  FlagGuard busy(connecting);
  if (!trello) {
    trello = std::make_shared<TrelloClient>(GetWorld(), yourKey, yourToken, trelloUrl);
    clientUrl = trelloUrl;
    trello->timeouts = trelloTimeouts;
  }
  try {
    co_await trello->LoadBoards();
    if (!trello->ChooseBoard(currentBoard))
      throw TrelloException("Connection to the Trello servers was not possible: there is no board named \"" +
                            currentBoard + "\"");
    co_await trello->LoadLists();
    // One list at a time, in the order of the report types.
    for (const auto& type : reportTypes) {
      if (trello->IsListKnown(type.text)) continue;
      co_await trello->UploadList(trello->MakeList(type.text));
    }
    co_await trello->LoadLists();
    connected = true;
  } catch (const std::exception& e) {
    connected = false;
    GetWorld().Log().Error(ScrubSecrets(e.what()));
  }
}

Routine UsageExample::EnsureConnected() {
  if (connecting) co_await WaitUntil{[this] { return !connecting; }};
  // A start-up that failed (no network at the time) is tried again by the next send, and so is
  // one for other settings than the ones in place now.
  if (trello && clientUrl != trelloUrl) trello.reset();
  if (!trello) connected = false;
  if (!connected) co_await Connect();
}

std::optional<RoutineHandle> UsageExample::SendReport(const std::string& playername, const std::string& title,
                                                      const std::string& description, const std::string& listName,
                                                      const std::vector<std::shared_ptr<Texture>>& screenshots) {
  if (playername.empty() || title.empty() || description.empty()) {
    StartCoroutine(SetActiveForSecondsRoutine(fillInFormMessageUI, 2, true));
    return std::nullopt;
  }
  const std::string cardDescription = "playername: " + playername + "\nBuild version_" + versionNr + "\n" + description;
  TrelloCard card{title, cardDescription, listName, true};
  return StartCoroutine(SendRoutine(std::move(card), screenshots));
}

UsageExample::PreparedReport UsageExample::Prepare(const TrelloCard& card,
                                                   const std::vector<std::shared_ptr<Texture>>& screenshots,
                                                   const std::string& reportFolder) {
  PreparedReport report;
  report.record.title = card.name;
  report.record.description = card.desc;
  report.record.listName = card.listName;
  report.record.reportFolder = reportFolder;
  auto add = [&](OutboxAttachment::Kind kind, std::string name, std::string mimeType, std::string payload) {
    report.record.attachments.push_back({kind, std::move(name), std::move(mimeType), "", false});
    report.payloads.push_back(std::move(payload));
  };
  // The attachments in upload order. To send one more, add a step here.
  int number = 1;
  for (const auto& shot : screenshots) {
    if (!shot) continue;
    const auto jpeg = shot->EncodeToJPG(TrelloClient::JPEG_QUALITY);
    add(OutboxAttachment::Kind::Image, "ScreenShot" + std::to_string(number++) + ".jpg", "image/jpg",
        std::string(jpeg.begin(), jpeg.end()));
  }
  add(OutboxAttachment::Kind::Text, "Simple_Log.txt", "text/plain", ShortLog());
  const std::string dataFolder = GetWorld().Folders().PersistentDataPath();
  if (auto save = NewestSaveFileOfDirectory(dataFolder)) {
    const std::string path = dataFolder + "/" + *save;
    GetWorld().Log().Info("fullFilenameLastSave: " + path);
    if (auto bytes = ReadWholeFile(path)) {
      add(OutboxAttachment::Kind::File, "Quillow_TrelloBug.save", "application/octet-stream", std::move(*bytes));
    } else {
      GetWorld().Log().Warning("The last save " + path + " could not be read; the report goes without it");
    }
  } else {
    GetWorld().Log().Info("No save file in " + dataFolder + " to attach to the report");
  }
  // What the player did in this scene since it was loaded, with the save it started from, so
  // `quillow replay` shows it happen again.
  if (const InputRecorder* recorder = GetWorld().TryGet<InputRecorder>()) {
    Recording recording{RecordingFile::BUILD_VERSION, {recorder->SceneRecording()}};
    if (recording.runs.front().frameCount > 0) {
      const auto bytes = RecordingFile::Encode(recording);
      add(OutboxAttachment::Kind::File, "Replay.qrec", "application/octet-stream",
          std::string(bytes.begin(), bytes.end()));
    }
  }

  std::string error;
  if (auto kept = Outbox().Add(report.record, report.payloads, &error)) {
    report.record = std::move(*kept);
    report.stored = true;
  } else {
    GetWorld().Log().Warning("The report could not be kept in the outbox (" + error + "); it is sent all the same");
  }
  return report;
}

Routine UsageExample::SendRoutine(TrelloCard card, std::vector<std::shared_ptr<Texture>> screenshots) {
  const std::string reportFolder = ReportFolderPath(card.name, std::chrono::system_clock::now());
  if (GameObject* panel = inProgressUI.Get()) panel->SetActive(true);
  PreparedReport report = Prepare(card, screenshots, reportFolder);
  screenshots.clear();  // encoded: the textures are free to go

  bool sent = false;
#ifdef __EMSCRIPTEN__
  // The browser holds no Trello key: the page's server takes the report and sends it on.
  {
    std::string error;
    sent = PostReportToPage(report.record, report.payloads, error);
    if (sent && report.stored) Outbox().Remove(report.record.id);
    if (!sent) GetWorld().Log().Error("The report could not be sent: " + error);
  }
#else
  try {
    co_await EnsureConnected();
    if (!connected) throw TrelloException("Connection to the Trello servers was not possible: not connected");
    co_await Deliver(std::move(report));
    sent = true;
  } catch (const std::exception& e) {
    GetWorld().Log().Error(ScrubSecrets(e.what()));
  }
#endif

  if (!sent) {
    // The report waits in the outbox; the player is told instead of watching a panel forever.
    if (GameObject* panel = inProgressUI.Get()) panel->SetActive(false);
    StartCoroutine(SetActiveForSecondsRoutine(failureUI, 2, true));
    co_return;
  }
  // Reports that failed earlier go now that the connection works, on their own: the panels
  // below count game time and may wait for the game to resume.
#ifndef __EMSCRIPTEN__
  StartCoroutine(FlushOutbox());
#endif
  co_await WaitForSeconds{1};
  if (GameObject* panel = inProgressUI.Get()) panel->SetActive(false);
  if (UIManager* form = uimanager.Get()) form->ClearFields();
  StartCoroutine(SetActiveForSecondsRoutine(successUI, 2, true));
}

Routine UsageExample::Deliver(PreparedReport report) {
  OutboxReport& r = report.record;
  if (!r.id.empty()) {
    if (delivering.count(r.id)) co_return;  // another send has it in hand
    delivering.insert(r.id);
  }
  DeliveringGuard guard{delivering, r.id};
  if (!trello) throw TrelloException("Connection to the Trello servers was not possible: not connected");
  auto progress = [&] {
    std::string error;
    if (report.stored && !Outbox().Save(r, &error))
      GetWorld().Log().Warning("The outbox could not record the report's progress: " + error);
  };
  if (r.cardId.empty()) {
    co_await trello->UploadCard(trello->MakeCard(r.title, r.description, r.listName, true), r.cardId);
    progress();
  }
  for (std::size_t i = 0; i < r.attachments.size(); ++i) {
    OutboxAttachment& a = r.attachments[i];
    if (a.done) continue;
    switch (a.kind) {
      case OutboxAttachment::Kind::Image:
        co_await trello->AttachJpeg(r.cardId, a.name, report.payloads[i], r.description, r.reportFolder);
        break;
      case OutboxAttachment::Kind::Text:
        co_await trello->AttachText(r.cardId, a.name, report.payloads[i], r.reportFolder);
        break;
      case OutboxAttachment::Kind::File:
        if (report.stored) {
          co_await trello->AttachFile(r.cardId, a.name, Outbox().PayloadPath(r, i).string(), r.reportFolder);
        } else {
          // Kept nowhere on disk: the bytes travel as a file all the same.
          const auto temp = GetWorld().Folders().EngineFolder("staging") / ("report-" + a.name);
          WriteFileAtomically(temp, report.payloads[i], GetWorld().Folders().EngineFolder("staging"));
          co_await trello->AttachFile(r.cardId, a.name, temp.string(), r.reportFolder);
          std::error_code ec;
          std::filesystem::remove(temp, ec);
        }
        break;
    }
    a.done = true;
    progress();
  }
  if (report.stored) Outbox().Remove(r.id);
}

Routine UsageExample::FlushOutbox() {
  for (const OutboxReport& pending : Outbox().Pending()) {
    if (delivering.count(pending.id)) continue;
    PreparedReport report{pending, {}, true};
    bool readable = true;
    for (std::size_t i = 0; i < pending.attachments.size(); ++i) {
      auto payload = pending.attachments[i].kind == OutboxAttachment::Kind::File ? std::optional<std::string>("")
                                                                                 : Outbox().Payload(pending, i);
      if (!payload) readable = false;
      report.payloads.push_back(payload ? std::move(*payload) : std::string());
    }
    if (!readable) {
      GetWorld().Log().Warning("The report \"" + pending.title + "\" in the outbox has lost a part; it stays there");
      continue;
    }
    try {
      co_await Deliver(std::move(report));
      GetWorld().Log().Info("The report \"" + pending.title + "\" from the outbox has been sent");
    } catch (const std::exception& e) {
      GetWorld().Log().Error(ScrubSecrets(e.what()));
      co_return;
    }
  }
}

}  // namespace quillow
