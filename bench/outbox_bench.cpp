// The frames of a run while the bug reporter flushes 50 reports from its outbox to a fake Trello
// on 127.0.0.1 (each report: a 1280 x 720 screenshot's JPEG, the short log, a save). The cost
// that matters is the longest frame while the flush runs, not the time the flush takes: the
// outbox's file work (reading payloads, recording progress, removing a sent report) and the
// local copies run on worker threads, so no frame should pass 16.7 ms (60 Hz).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/bugreport/BugReporterPanel.h"
#include "game/bugreport/UsageExample.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/render/ImageCodec.h"
#include "platform/services/trello/FakeTrelloServer.h"
#include "platform/services/trello/ReportOutbox.h"
#include "platform/ui/EventSystem.h"

namespace quillow {
namespace {

constexpr int REPORTS = 50;
constexpr const char* KEY = "k3y-bench";
constexpr const char* TOKEN = "t0k-bench";

std::string Jpeg() {
  std::vector<Color32> pixels(1280 * 720);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = Color32{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i >> 5), 90, 255};
  const auto bytes = ImageCodec::EncodeJpeg(pixels, 1280, 720, 75);
  return std::string(bytes.begin(), bytes.end());
}

void BM_FramesWhileFlushingFiftyReports(benchmark::State& state) {
  const std::string jpeg = Jpeg();
  const std::string log(48 * 1024, 'l');
  const std::string save(20 * 1024, 's');
  double worstMs = 0, totalFrames = 0, framesOver = 0, flushSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto data = std::filesystem::temp_directory_path() / ("quillow-outbox-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    WorldConfig config;
    config.device.persistentDataPath = data.string();
    auto host = std::make_unique<HeadlessHost>(config);
    World& world = host->GetWorld();
    {
      ReportOutbox outbox(world.Folders().EngineFolder("outbox"), world.Folders().EngineFolder("staging"));
      for (int i = 0; i < REPORTS; ++i) {
        OutboxReport report;
        report.title = "Report " + std::to_string(i);
        report.description = "playername: Ada\nBuild version_bench\nnumber " + std::to_string(i);
        report.listName = "Bug";
        report.reportFolderName = "Report" + std::to_string(i) + "01041122";
        report.attachments = {
            {OutboxAttachment::Kind::Image, "ScreenShot1.jpg", "image/jpg", "", false},
            {OutboxAttachment::Kind::Text, "Simple_Log.txt", "text/plain", "", false},
            {OutboxAttachment::Kind::File, "Quillow_TrelloBug.save", "application/octet-stream", "", false}};
        outbox.Add(report, {jpeg, log, save});
      }
    }
    FakeTrelloServer server(KEY, TOKEN);
    server.Start();
    const std::string board = server.AddBoard("Quillow Bugs");
    server.AddList(board, "Bug");
    BugReporterSettings settings;
    settings.key = KEY;
    settings.token = TOKEN;
    settings.trelloUrl = server.BaseUrl();
    settings.reportTypes = {"Bug"};
    BugReporterPanel::Parts parts;
    world.RegisterScene("Room", [&](World& w) {
      w.CreateObject("EventSystem").AddComponent<EventSystem>();
      parts = BugReporterPanel::Build(w, settings);
    });
    world.LoadSceneNow("Room");
    state.ResumeTiming();

    // Start-up connects and then flushes the outbox; every frame is timed until it is empty.
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = 0;
    while (sent < static_cast<std::size_t>(REPORTS) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) {
      const auto before = std::chrono::steady_clock::now();
      host->StepFrame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
      worstMs = std::max(worstMs, ms);
      framesOver += ms > 16.7 ? 1 : 0;
      ++totalFrames;
      sent = server.Cards().size();
      if (sent == static_cast<std::size_t>(REPORTS)) {
        // The last report leaves the outbox a few frames after its last upload.
        for (int i = 0; i < 30; ++i) host->StepFrame();
      }
    }
    flushSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (sent < static_cast<std::size_t>(REPORTS)) state.SkipWithError("the outbox did not flush within 120 s");
    host.reset();
    server.Stop();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
  state.counters["worst_frame_ms"] = worstMs;
  state.counters["frames_over_16_7ms"] = framesOver;
  state.counters["frames"] = totalFrames / static_cast<double>(state.iterations());
  state.counters["flush_s"] = flushSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesWhileFlushingFiftyReports)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quillow
