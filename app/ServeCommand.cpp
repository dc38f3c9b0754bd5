/*
 * Serves the page folder over HTTP on this machine and passes posted reports on to Trello. The
 * server comes from a shared library opened at run time and is driven through its settings:
 * onListening builds the gate once the port is known, and onReport puts each request through the
 * gate, then the relay, and prints the result. Both callbacks capture locals of RunServe by
 * reference, so those must stay alive until Serve returns.
 */
#include "app/ServeCommand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fmt/format.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/serve/PageServer.h"
#include "app/serve/ReportGate.h"
#include "app/serve/ReportRelay.h"
#include "platform/device/DataFolders.h"
#include "platform/services/trello/LoadedFakeTrello.h"
#include "platform/services/trello/TrelloConfig.h"

namespace quillow::app {

namespace {

constexpr const char* LIBRARY_NAME = "libquillow_page_server.so";
constexpr const char* BOARD = "Quillow Bugs";
const std::vector<std::string> LISTS{"Bug", "Idea", "Crash"};

// The handler does nothing but set this flag, as little else is allowed inside a signal handler;
// Serve is given its address.
std::atomic<bool> stopRequested{false};
extern "C" void StopOnSignal(int) { stopRequested = true; }

// Beside the program first, then where the build made it, then the loader's search path.
const PageServerFunctions* OpenPageServer(std::string& reason) {
  std::vector<std::string> candidates;
  char self[4096];
  // readlink adds no terminating zero and returns -1 on failure, so the string is built from the
  // length, and a failure just skips this candidate.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (length > 0) {
    std::string path(self, static_cast<std::size_t>(length));
    if (const auto slash = path.rfind('/'); slash != std::string::npos)
      candidates.push_back(path.substr(0, slash + 1) + LIBRARY_NAME);
  }
#ifdef QUILLOW_PAGE_SERVER_LIBRARY
  candidates.push_back(QUILLOW_PAGE_SERVER_LIBRARY);
#endif
  candidates.push_back(LIBRARY_NAME);
  for (const auto& candidate : candidates) {
    // The library is left open once its entry is found, because the functions behind the returned
    // table are used for as long as the command runs.
    if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      using Entry = const PageServerFunctions* (*)();
      if (auto entry = reinterpret_cast<Entry>(dlsym(library, "QuillowPageServerFunctions"))) return entry();
      reason = candidate + " has no QuillowPageServerFunctions";
      continue;
    }
    const char* why = dlerror();
    // Each failure overwrites the one before, so when no candidate works the caller sees the
    // reason for the last.
    reason = why ? why : candidate + " not found";
  }
  return nullptr;
}

std::string MadeUpSecret(const char* prefix) {
  std::random_device device;
  return std::string(prefix) + std::to_string(device()) + std::to_string(device());
}

}  // namespace

int RunServe(const AppOptions& options, std::ostream& out, std::ostream& err) {
  PageServerSettings settings;
  settings.folder = options.pageDir;
  settings.port = options.port;
  const std::string& dataDir = options.dataDir;
  std::string reason;
  const PageServerFunctions* server = OpenPageServer(reason);
  if (!server) {
    err << "quillow: the page server could not be loaded: " << reason << "\n";
    return 1;
  }

  // Trello: the player's settings when complete, else a fake on this machine.
  ReportRelay::Trello trello;
  std::unique_ptr<LoadedFakeTrello> fake;
  const TrelloConfig config = TrelloConfig::Load();
  if (config.IsComplete()) {
    trello = {config.key, config.token, config.board, config.baseUrl};
    out << "reports go to the Trello board \"" << config.board << "\"\n";
  } else {
    trello = {MadeUpSecret("serve-key-"), MadeUpSecret("serve-token-"), BOARD, ""};
    fake = LoadedFakeTrello::Create(trello.key, trello.token, reason);
    if (!fake || !fake->Start()) {
      err << "quillow: the fake Trello could not start: " << (fake ? "no port on 127.0.0.1" : reason) << "\n";
      return 1;
    }
    fake->AddList(fake->AddBoard(BOARD), "Bug");
    // The address is filled in after Start and before the relay is built from trello.
    trello.url = fake->BaseUrl();
    out << "no Trello credentials set: reports go to a fake Trello at " << trello.url << "\n";
  }
  const std::filesystem::path dataFolder = DataFolders::ResolvePersistentDataPath(dataDir);
  ReportRelay relay(std::filesystem::path(dataFolder) / "serve", trello, LISTS);

  std::unique_ptr<ReportGate> gate;
  std::mutex gateMutex;
  std::mutex outMutex;
  settings.maxBodyBytes = ReportGate::DEFAULT_MAX_BODY_BYTES;
  // The gate waits for this call because the origins it accepts are made from the actual port.
  // onReport uses the gate without a null test, so this call has to come first.
  settings.onListening = [&](int port) {
    ReportGate::Settings gateSettings;
    gateSettings.origins = ReportGate::LoopbackOrigins(port);
    gateSettings.maxBodyBytes = settings.maxBodyBytes;
    gate = std::make_unique<ReportGate>(gateSettings);
    std::lock_guard lock(outMutex);
    out << "serving " << settings.folder << " at http://127.0.0.1:" << port << "/ (reports: POST /api/report)"
        << std::endl;
  };
  settings.onReport = [&](const PageRequest& request) -> PageAnswer {
    {
      // The inner block frees the gate before relay.Take, so a slow delivery does not hold up the
      // checks of other reports. A refusal takes outMutex while holding gateMutex; keep that order
      // everywhere to avoid a deadlock.
      std::lock_guard lock(gateMutex);
      if (auto refusal = gate->Check(request, ReportGate::Clock::now())) {
        std::lock_guard outLock(outMutex);
        out << "report refused (" << refusal->status << ") from " << request.peer << std::endl;
        return *refusal;
      }
    }
    PageAnswer answer = relay.Take(request);
    std::lock_guard lock(outMutex);
    out << "report from " << request.peer << ": " << answer.status << " " << answer.body << std::endl;
    if (fake && answer.status == 200) {
      std::string title;
      for (const auto& [name, value] : request.fields)
        if (name == "title") title = value;
      // Cards are matched by title alone, so an earlier card with the same title is printed again.
      for (const auto& card : fake->Cards())
        if (card.name == title)
          out << fmt::format("fake Trello card: \"{}\" with {} attachments", card.name, card.attachments.size())
              << std::endl;
    }
    return answer;
  };

  std::signal(SIGINT, StopOnSignal);
  std::signal(SIGTERM, StopOnSignal);
  if (!server->Serve(settings, &stopRequested, reason)) {
    err << "quillow: " << reason << "\n";
    return 1;
  }
  out << "stopped" << std::endl;
  return 0;
}

}  // namespace quillow::app
