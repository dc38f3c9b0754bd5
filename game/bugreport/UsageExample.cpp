#include "game/bugreport/UsageExample.h"

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include "platform/host/web/PageReportPost.h"
#else
#include "platform/services/http/CurlLibrary.h"
#endif

#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "game/bugreport/UIManager.h"
#include "platform/core/FileIO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {

constexpr const char* SEPARATOR_LONG = "------------------";
constexpr const char* SEPARATOR_SHORT = "--";
// The device block's entries: the first this many of the collected log are never dropped.
constexpr std::size_t DEVICE_BLOCK_SIZE = 9;

// Clears a mark when the routine that set it ends, also when it is stopped. Each guard shares
// the marks with the component: a stopped routine's frame may be freed after the component.
template <typename Marks>
struct FlagGuard {
  std::shared_ptr<Marks> marks;
  bool Marks::*flag;
  FlagGuard(std::shared_ptr<Marks> m, bool Marks::*f) : marks(std::move(m)), flag(f) { (*marks).*flag = true; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
  ~FlagGuard() { (*marks).*flag = false; }
};

template <typename Marks>
struct DeliveringGuard {
  std::shared_ptr<Marks> marks;
  std::string id;
  DeliveringGuard(std::shared_ptr<Marks> m, std::string reportId) : marks(std::move(m)), id(std::move(reportId)) {}
  DeliveringGuard(const DeliveringGuard&) = delete;
  DeliveringGuard& operator=(const DeliveringGuard&) = delete;
  ~DeliveringGuard() {
    if (!id.empty()) marks->delivering.erase(id);
  }
};

// Skips a run of one or more ASCII digits at the front of text; false when there is none.
bool SkipDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  text.remove_prefix(n);
  return n > 0;
}

// Whether the whole name is a save file's: Quillow_<slot>.save or Quillow_<slot>_<profile>.save
// (written out by hand: <regex> would add seconds to this file's build for one check).
bool IsSaveFileName(std::string_view name) {
  constexpr std::string_view prefix = "Quillow_", suffix = ".save";
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  if (!SkipDigits(name)) return false;
  if (name.starts_with('_')) {
    name.remove_prefix(1);
    if (!SkipDigits(name)) return false;
  }
  return name == suffix;
}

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
  // Entries 7 and 8 are the separators and repeat their text as stack trace; the other seven get
  // an empty one. Both queues so grow by the same nine entries, the number DEVICE_BLOCK_SIZE
  // protects.
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    conditions.push_back(lines[i]);
    stackTraces.push_back(i == 7 ? SEPARATOR_LONG : i == 8 ? SEPARATOR_SHORT : "");
  }
}

void UsageExample::OnEnable() {
  if (IsDuplicate()) return;
#ifndef __EMSCRIPTEN__
  // The HTTP library is loaded here, with the scene, rather than by the first request on a worker
  // thread: loading it and its thirty libraries holds the dynamic loader for 10-20 ms, and the
  // frame's own loads on the main thread meanwhile (ICU for a save's label, a font's library)
  // would wait for it, the frame with them. A failure is the first request's to report.
  std::string curlMissing;
  CurlLibrary::Open(curlMissing);
#endif
  AddDeviceBlock();
  logSubscription =
      GetWorld().Log().LogMessageReceived.Subscribe([this](const std::string& condition, const std::string& stackTrace,
                                                           LogType type) { Log(condition, stackTrace, type); });
  if (Text* version = versionTextObject.Get()) versionNr = version->GetText();
}

void UsageExample::OnDisable() { logSubscription.Reset(); }

void UsageExample::Log(const std::string& condition, const std::string& stackTrace, LogType /*type*/) {
  conditions.push_back(condition);
  stackTraces.push_back(stackTrace);
  // A long session would otherwise grow the log, and the upload, without end: the device block
  // stays, the oldest messages after it go.
  while (conditions.size() > DEVICE_BLOCK_SIZE + MAX_LOG_MESSAGES) {
    // Both queues drop the same index, so entry i of one still belongs to entry i of the other.
    // With 5010 entries, the one at index 9 goes and 9 + 5000 remain.
    conditions.erase(conditions.begin() + DEVICE_BLOCK_SIZE);
    stackTraces.erase(stackTraces.begin() + DEVICE_BLOCK_SIZE);
  }
}

// Before Connect has made a client, a temporary one with the same key and token does the
// scrubbing, so callers need not check for a connection.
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
  // The error-code overloads turn a missing folder, or one that cannot be opened, into an empty
  // result instead of an exception.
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
  std::error_code ec;
  if (!std::filesystem::is_directory(directoryPath, ec)) return std::nullopt;
  std::optional<std::string> newest;
  std::filesystem::file_time_type newestTime{};
  for (const auto& entry : std::filesystem::directory_iterator(directoryPath, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (!IsSaveFileName(name)) continue;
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

std::string UsageExample::ReportFolderName(const std::string& title, std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%m%d%I%M", &local);  // MMddhhmm: a 12-hour clock
  return FolderTitle(title) + stamp;
}

std::string UsageExample::ReportFolderPath(const std::string& title, std::chrono::system_clock::time_point when) const {
  return GetWorld().Folders().PersistentDataPath() + "/" + ReportFolderName(title, when);
}

std::string UsageExample::LocalFolder(const OutboxReport& report) const {
  // The outbox keeps the folder's name only: the copies go to this run's data folder, which is
  // where the report was made even when the program was started from another folder.
  if (report.reportFolderName.empty() || !ReportOutbox::IsPlainName(report.reportFolderName)) return {};
  return GetWorld().Folders().PersistentDataPath() + "/" + report.reportFolderName;
}

ReportOutbox& UsageExample::Outbox() {
  if (!outbox)
    outbox = std::make_shared<ReportOutbox>(GetWorld().Folders().EngineFolder("outbox"),
                                            GetWorld().Folders().EngineFolder("staging"));
  return *outbox;
}

Routine UsageExample::SetActiveForSecondsRoutine(Ref<GameObject> gameObject, float timeInSeconds, bool setActive) {
  if (GameObject* o = gameObject.Get()) o->SetActive(setActive);
  co_await WaitForSeconds{timeInSeconds};
  // The reference is resolved again after the wait, since the object may have been destroyed in
  // the meantime.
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
  // Each post goes through the browser's fetch; the page plays on while it is on its way.
  const std::vector<OutboxReport> waiting = Outbox().Pending();
  for (const OutboxReport& pending : waiting) {
    std::vector<std::string> payloads;
    for (std::size_t i = 0; i < pending.attachments.size(); ++i)
      payloads.push_back(Outbox().Payload(pending, i).value_or(std::string()));
    const auto post = std::make_shared<PageReportPost>(pending, payloads);
    co_await WaitUntil{[post] { return post->Done(); }};
    std::string error;
    if (post->Taken(error)) Outbox().Remove(pending.id);
    else GetWorld().Log().Warning("The report \"" + pending.title + "\" waits in the outbox: " + error);
  }
  co_return;
#else
  co_await Connect();
  if (connected) co_await FlushOutbox();
#endif
}

Routine UsageExample::Connect() {
  FlagGuard busy(marks, &RoutineMarks::connecting);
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
  if (marks->connecting) co_await WaitUntil{[m = marks] { return !m->connecting; }};
  // A start-up that failed (no network at the time) is tried again by the next send, and so is
  // one for other settings than the ones in place now.
  if (trello && clientUrl != trelloUrl) trello.reset();
  if (!trello) connected = false;
  if (!connected) co_await Connect();
}

std::optional<RoutineHandle> UsageExample::SendReport(const std::string& playername, const std::string& title,
                                                      const std::string& description, const std::string& listName,
                                                      const std::vector<std::shared_ptr<Texture>>& screenshots) {
  // An empty field ends the send before anything is prepared or stored.
  if (playername.empty() || title.empty() || description.empty()) {
    StartCoroutine(SetActiveForSecondsRoutine(fillInFormMessageUI, 2, true));
    return std::nullopt;
  }
  const std::string cardDescription = "playername: " + playername + "\nBuild version_" + versionNr + "\n" + description;
  TrelloCard card{title, cardDescription, listName, true};
  return StartCoroutine(SendRoutine(std::move(card), screenshots));
}

namespace {

// What the card's description carries besides the report's own text: the marker by which a
// resume finds the card again.
std::string CardDescription(const OutboxReport& report) {
  if (report.marker.empty()) return report.description;
  return report.description + "\n\n[" + report.marker + "]";
}

// A screenshot's pixels shared with its texture, not copied: a later write (the painter's) gives
// the texture pixels of its own and leaves these as they were.
struct Screenshot {
  std::shared_ptr<const std::vector<Color32>> pixels;
  int width = 0, height = 0;
};

}  // namespace

Routine UsageExample::Prepare(TrelloCard card, std::vector<std::shared_ptr<Texture>> screenshots,
                              std::string reportFolderName, PreparedReport& report) {
  report.record.title = card.name;
  report.record.description = card.desc;
  report.record.listName = card.listName;
  report.record.reportFolderName = std::move(reportFolderName);
  // What must be read on the main thread: the pictures as they are now (the painter may change
  // them next frame), the log and the recording. Encoding and files go to a worker thread.
  std::vector<Screenshot> shots;
  for (const auto& shot : screenshots)
    if (shot) shots.push_back({shot->SharePixels(), shot->Width(), shot->Height()});
  screenshots.clear();
  const std::string shortLog = ShortLog();
  std::string replay;
  if (const InputRecorder* recorder = GetWorld().TryGet<InputRecorder>()) {
    Recording recording{RecordingFile::BUILD_VERSION, {recorder->SceneRecording()}};
    if (recording.runs.front().frameCount > 0) {
      const auto bytes = RecordingFile::Encode(recording);
      replay.assign(bytes.begin(), bytes.end());
    }
  }
  const std::string dataFolder = GetWorld().Folders().PersistentDataPath();
  const std::shared_ptr<ReportOutbox> box = (Outbox(), outbox);

  struct Outcome {
    std::vector<std::string> info, warnings;
  };
  BackgroundJob<Outcome> encodeAndKeep([&] {
    Outcome out;
    auto add = [&](OutboxAttachment::Kind kind, std::string name, std::string mimeType, std::string payload) {
      report.record.attachments.push_back({kind, std::move(name), std::move(mimeType), "", false});
      report.payloads.push_back(std::move(payload));
    };
    // The attachments in upload order. To send one more, add a step here.
    int number = 1;
    for (const auto& shot : shots) {
      const auto jpeg = ImageCodec::EncodeJpeg(*shot.pixels, shot.width, shot.height, TrelloClient::JPEG_QUALITY);
      add(OutboxAttachment::Kind::Image, "ScreenShot" + std::to_string(number++) + ".jpg", "image/jpg",
          std::string(jpeg.begin(), jpeg.end()));
    }
    add(OutboxAttachment::Kind::Text, "Simple_Log.txt", "text/plain", shortLog);
    if (auto save = NewestSaveFileOfDirectory(dataFolder)) {
      const std::string path = dataFolder + "/" + *save;
      out.info.push_back("fullFilenameLastSave: " + path);
      if (auto bytes = ReadWholeFile(path)) {
        add(OutboxAttachment::Kind::File, "Quillow_TrelloBug.save", "application/octet-stream", std::move(*bytes));
      } else {
        out.warnings.push_back("The last save " + path + " could not be read; the report goes without it");
      }
    } else {
      out.info.push_back("No save file in " + dataFolder + " to attach to the report");
    }
    // What the player did in this scene since it was loaded, with the save it started from, so
    // `quillow replay` shows it happen again.
    if (!replay.empty())
      add(OutboxAttachment::Kind::File, "Replay.qrec", "application/octet-stream", std::move(replay));

    std::string error;
    if (auto kept = box->Add(report.record, report.payloads, &error)) {
      report.record = std::move(*kept);
      report.stored = true;
    } else {
      out.warnings.push_back("The report could not be kept in the outbox (" + error + "); it is sent all the same");
    }
    return out;
  });
  const Outcome outcome = co_await encodeAndKeep;
  for (const auto& line : outcome.info) GetWorld().Log().Info(line);
  for (const auto& line : outcome.warnings) GetWorld().Log().Warning(line);
}

void UsageExample::BackOff(double seconds) {
  if (seconds <= 0) return;
  const double wait = std::min(seconds, std::max(0.0, maxRetryAfterSeconds));
  notBefore = std::max(notBefore, GetWorld().Clock().RealtimeSinceStartup() + wait);
  GetWorld().Log().Info("Trello asked for a pause: the outbox tries again in " +
                        std::to_string(static_cast<int>(wait)) + " s");
  if (!marks->retryWaiting) StartCoroutine(RetryAfterBackOff());
}

Routine UsageExample::WaitOutBackOff() {
  const double left = notBefore - GetWorld().Clock().RealtimeSinceStartup();
  if (left > 0) co_await WaitForSecondsRealtime{static_cast<float>(left)};
}

Routine UsageExample::RetryAfterBackOff() {
  FlagGuard waiting(marks, &RoutineMarks::retryWaiting);
  co_await WaitOutBackOff();
  marks->retryWaiting = false;
  co_await EnsureConnected();
  if (connected) co_await FlushOutbox();
}

Routine UsageExample::SendRoutine(TrelloCard card, std::vector<std::shared_ptr<Texture>> screenshots) {
  if (GameObject* panel = inProgressUI.Get()) panel->SetActive(true);
  // Whatever goes wrong from here on ends in the failure panel, never in a panel that stays.
  bool sent = false;
  double retryAfter = 0;
  // The report is this send's from before it is on disk: a flush of the outbox that runs
  // meanwhile passes over it instead of sending it a second time.
  PreparedReport report;
  report.record.id = ReportOutbox::NewId();
  marks->delivering.insert(report.record.id);
  DeliveringGuard claim(marks, report.record.id);
  try {
    std::string folderName = ReportFolderName(card.name, std::chrono::system_clock::now());
    co_await Prepare(std::move(card), std::move(screenshots), std::move(folderName), report);
#ifdef __EMSCRIPTEN__
    // The browser holds no Trello key: the page's server takes the report and sends it on.
    // Posted through the browser's fetch: the page plays on (the in-progress panel shows) while
    // the report is on its way.
    const auto post = std::make_shared<PageReportPost>(report.record, report.payloads);
    co_await WaitUntil{[post] { return post->Done(); }};
    std::string error;
    sent = post->Taken(error);
    if (sent && report.stored) Outbox().Remove(report.record.id);
    if (!sent) GetWorld().Log().Error("The report could not be sent: " + error);
#else
    co_await WaitOutBackOff();
    co_await EnsureConnected();
    if (!connected) throw TrelloException("Connection to the Trello servers was not possible: not connected");
    co_await Deliver(std::move(report), true);
    sent = true;
#endif
  } catch (const TrelloException& e) {
    GetWorld().Log().Error(ScrubSecrets(e.what()));
    retryAfter = e.retryAfterSeconds;
  } catch (const std::exception& e) {
    GetWorld().Log().Error(ScrubSecrets(e.what()));
  }

  if (!sent) {
    // The report waits in the outbox; the player is told instead of watching a panel forever.
    if (GameObject* panel = inProgressUI.Get()) panel->SetActive(false);
    StartCoroutine(SetActiveForSecondsRoutine(failureUI, 2, true));
    BackOff(retryAfter);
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

Routine UsageExample::SaveProgress(const PreparedReport& report) {
  if (!report.stored) co_return;
  const std::shared_ptr<ReportOutbox> box = (Outbox(), outbox);
  const OutboxReport record = report.record;
  std::string error;
  BackgroundJob<bool> saving([&] { return box->Save(record, &error); });
  const bool saved = co_await saving;
  if (!saved) GetWorld().Log().Warning("The outbox could not record the report's progress: " + error);
}

Routine UsageExample::Deliver(PreparedReport report, bool claimed) {
  OutboxReport& r = report.record;
  if (!claimed && !r.id.empty()) {
    if (marks->delivering.count(r.id)) co_return;  // another send has it in hand
    marks->delivering.insert(r.id);
  }
  DeliveringGuard guard(marks, claimed ? std::string() : r.id);
  if (!trello) throw TrelloException("Connection to the Trello servers was not possible: not connected");
  const std::string folder = LocalFolder(r);

  // Exactly once: a part that an earlier attempt may have sent (the server kept it, its answer
  // never came) is looked for on Trello before it is sent again.
  bool cardMadeNow = false;
  if (r.cardId.empty()) {
    if (report.resumed && !r.marker.empty()) co_await trello->FindCardWithMarker(r.listName, r.marker, r.cardId);
    if (r.cardId.empty()) {
      co_await trello->UploadCard(trello->MakeCard(r.title, CardDescription(r), r.listName, true), r.cardId);
      cardMadeNow = true;
    }
    co_await SaveProgress(report);
  }
  // A card made just now has nothing on it yet; one made earlier may have some of the parts.
  const bool anyLeft = std::any_of(r.attachments.begin(), r.attachments.end(), [](const auto& a) { return !a.done; });
  if (anyLeft && report.resumed && !cardMadeNow) {
    std::vector<std::string> present;
    co_await trello->LoadAttachmentNames(r.cardId, present);
    bool changed = false;
    for (auto& a : r.attachments) {
      if (a.done) continue;
      const auto there = std::find(present.begin(), present.end(), a.name);
      if (there == present.end()) continue;
      present.erase(there);  // one attachment on the card stands for one part only
      a.done = true;
      changed = true;
    }
    if (changed) co_await SaveProgress(report);
  }
  for (std::size_t i = 0; i < r.attachments.size(); ++i) {
    OutboxAttachment& a = r.attachments[i];
    if (a.done) continue;
    switch (a.kind) {
      case OutboxAttachment::Kind::Image:
        co_await trello->AttachJpeg(r.cardId, a.name, report.payloads[i], r.description, folder);
        break;
      case OutboxAttachment::Kind::Text:
        co_await trello->AttachText(r.cardId, a.name, report.payloads[i], folder);
        break;
      case OutboxAttachment::Kind::File:
        co_await trello->AttachFileBytes(r.cardId, a.name, report.payloads[i], folder);
        break;
    }
    a.done = true;
    co_await SaveProgress(report);
  }
  if (report.stored) {
    const std::shared_ptr<ReportOutbox> box = (Outbox(), outbox);
    const std::string id = r.id;
    BackgroundJob<bool> removal([box, id] { return box->Remove(id); });
    co_await removal;
  }
}

Routine UsageExample::FlushOutbox() {
  const std::shared_ptr<ReportOutbox> box = (Outbox(), outbox);
  BackgroundJob<std::vector<OutboxReport>> listing([box] { return box->Pending(); });
  const std::vector<OutboxReport> pending = co_await listing;
  for (const OutboxReport& kept : pending) {
    if (marks->delivering.count(kept.id)) continue;
    if (notBefore > GetWorld().Clock().RealtimeSinceStartup()) co_return;  // a retry after the pause takes it up
    PreparedReport report{kept, {}, true, true};
    BackgroundJob<bool> reading([box, &report] {
      for (std::size_t i = 0; i < report.record.attachments.size(); ++i) {
        auto payload =
            report.record.attachments[i].done ? std::optional<std::string>("") : box->Payload(report.record, i);
        if (!payload) return false;
        report.payloads.push_back(std::move(*payload));
      }
      return true;
    });
    const bool readable = co_await reading;
    if (!readable) {
      GetWorld().Log().Warning("The report \"" + kept.title + "\" in the outbox has lost a part; it stays there");
      continue;
    }
    try {
      co_await Deliver(std::move(report), false);
      GetWorld().Log().Info("The report \"" + kept.title + "\" from the outbox has been sent");
    } catch (const TrelloException& e) {
      GetWorld().Log().Error(ScrubSecrets(e.what()));
      BackOff(e.retryAfterSeconds);
      co_return;
    } catch (const std::exception& e) {
      GetWorld().Log().Error(ScrubSecrets(e.what()));
      co_return;
    }
  }
}

}  // namespace quillow
