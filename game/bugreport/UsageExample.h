#pragma once
// The bug reporter's connection to Trello: it collects the log (a block of device facts, then
// every message the game logs), makes sure the board has a list for every report type, and sends
// reports as cards with their attachments. One per run, kept across scene loads.
//
// Every report goes through the outbox first (a sub-folder of the data folder): a report that
// fails part-way keeps what was already sent there and is resumed on the same card when the
// reporter next starts or the player sends again. It leaves the outbox after its last upload.
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/bugreport/Singleton.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/services/trello/ReportOutbox.h"
#include "platform/services/trello/TrelloClient.h"
#include "platform/services/trello/TrelloConfig.h"
#include "platform/ui/Dropdown.h"

namespace quillow {

class GameObject;
class Text;
class Texture;
class UIManager;

class UsageExample : public Singleton<UsageExample> {
 public:
  static constexpr const char* SINGLETON_NAME = "UsageExample";
  // Log messages kept besides the device block; the oldest go first.
  static constexpr std::size_t MAX_LOG_MESSAGES = 5000;
  // Titles longer than this (in characters) are cut for the report folder's name.
  static constexpr std::size_t MAX_FOLDER_TITLE = 64;

  // Settings.
  std::string yourKey;
  std::string yourToken;
  std::string currentBoard;
  std::vector<Dropdown::OptionData> reportTypes;
  Ref<GameObject> inProgressUI;
  Ref<GameObject> successUI;
  Ref<GameObject> fillInFormMessageUI;
  // Shown for 2 s when a send failed (the report waits in the outbox).
  Ref<GameObject> failureUI;
  Ref<UIManager> uimanager;
  Ref<Text> versionTextObject;
  // Trello's REST address; tests and demos point it at a server on this machine.
  std::string trelloUrl = TrelloConfig::DEFAULT_BASE_URL;
  TrelloTimeouts trelloTimeouts;
  // A server's Retry-After (429, 503) is waited out, but never longer than this.
  double maxRetryAfterSeconds = 300;

  std::string versionNr;
  std::deque<std::string> conditions;
  std::deque<std::string> stackTraces;
  std::shared_ptr<TrelloClient> trello;

  // Checks the form and starts sending; the running send, or nothing when a field was empty.
  std::optional<RoutineHandle> SendReport(const std::string& playername, const std::string& title,
                                          const std::string& description, const std::string& listName,
                                          const std::vector<std::shared_ptr<Texture>>& screenshots);
  void Log(const std::string& condition, const std::string& stackTrace, LogType type);
  // The name of the file directly in the folder written last, passing over "output_log.txt"; of
  // equal times the first listed wins. Nothing when the folder does not exist.
  static std::optional<std::string> NewestFileOfDirectory(const std::string& directoryPath);
  // The same among the save files ("Quillow_" + number + ".save"): what the report attaches.
  static std::optional<std::string> NewestSaveFileOfDirectory(const std::string& directoryPath);
  Routine SetActiveForSecondsRoutine(Ref<GameObject> gameObject, float timeInSeconds, bool setActive);

  // The short log as it is attached: user, build version, an empty line, then every entry.
  std::string ShortLog() const;
  // <data>/<title with file-name characters replaced><MMddhhmm>.
  std::string ReportFolderPath(const std::string& title, std::chrono::system_clock::time_point when) const;
  // Its last part: the folder's name in the data folder.
  static std::string ReportFolderName(const std::string& title, std::chrono::system_clock::time_point when);
  static std::string FolderTitle(const std::string& title);
  // The board is known with a list for every report type.
  bool IsConnected() const { return connected; }
  // The moment (RealtimeSinceStartup) before which nothing is sent because a server asked for a
  // pause; 0 when none was asked for.
  double RetryNotBefore() const { return notBefore; }
  ReportOutbox& Outbox();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  struct PreparedReport {
    OutboxReport record;
    std::vector<std::string> payloads;
    bool stored = false;
    // Read back from the outbox: an earlier attempt may have sent parts whose answer never came.
    bool resumed = false;
  };
  Routine StartupRoutine();
  Routine Connect();
  Routine EnsureConnected();
  Routine SendRoutine(TrelloCard card, std::vector<std::shared_ptr<Texture>> screenshots);
  // claimed: the caller has the report in `marks->delivering` already (a fresh send).
  Routine Deliver(PreparedReport report, bool claimed);
  Routine FlushOutbox();
  // Composes the report's parts and keeps it in the outbox; the encoding and the file work run on
  // a worker thread.
  Routine Prepare(TrelloCard card, std::vector<std::shared_ptr<Texture>> screenshots, std::string reportFolderName,
                  PreparedReport& report);
  Routine SaveProgress(const PreparedReport& report);
  // After a 429 or 503 with Retry-After: nothing is sent before the wait is over, then the
  // outbox is tried again by itself.
  void BackOff(double seconds);
  Routine RetryAfterBackOff();
  Routine WaitOutBackOff();
  std::string LocalFolder(const OutboxReport& report) const;
  void AddDeviceBlock();
  std::string ScrubSecrets(std::string text) const;

  Subscription logSubscription;
  std::shared_ptr<ReportOutbox> outbox;
  // What the routines mark while they run: the reports in hand, a connection under way, a retry
  // waiting out a pause. A routine stopped while its background job runs keeps its frame until
  // the job is over, which can be after this component is gone, so the guards in those frames
  // that clear the marks hold them here, in shared state, never in the component itself.
  struct RoutineMarks {
    std::set<std::string> delivering;
    bool connecting = false;
    bool retryWaiting = false;
  };
  std::shared_ptr<RoutineMarks> marks = std::make_shared<RoutineMarks>();
  std::string clientUrl;
  bool connected = false;
  // Real time before which nothing is sent (a server asked for a pause).
  double notBefore = 0;
};

}  // namespace quillow
