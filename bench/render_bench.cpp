// Cost of the renderer's heavy paths on a 1920 x 1080 screen: encoding a screenshot as JPEG at
// quality 75 (the bug reporter's attachments), against a bare libjpeg-turbo call on the same
// pixels, which it should stay within 1.1x of; the screenshot path (capture and JPEG) against
// that bare encode; loading a large JPEG against a bare decode; and drawing a frame of 200
// sprites.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Compositor.h"
#include "platform/render/FramePainter.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int QUALITY = 75;

// Something like a rendered room: smooth gradients with some grain, which is what a JPEG
// encoder's speed depends on.
const Texture& Screenshot() {
  static const std::unique_ptr<Texture> texture = [] {
    auto t = std::make_unique<Texture>(WIDTH, HEIGHT, false, true);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(0, 24);
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        const int wave = static_cast<int>(60 * std::sin(x * 0.01) * std::cos(y * 0.013));
        t->SetPixel(x, y,
                    {static_cast<std::uint8_t>(std::clamp(x * 255 / WIDTH + wave / 2 + grain(random), 0, 255)),
                     static_cast<std::uint8_t>(std::clamp(y * 255 / HEIGHT + grain(random), 0, 255)),
                     static_cast<std::uint8_t>(std::clamp(128 + wave + grain(random), 0, 255)), 255});
      }
    return t;
  }();
  return *texture;
}

void BM_TextureEncodeToJPG(benchmark::State& state) {
  const Texture& texture = Screenshot();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> jpeg = texture.EncodeToJPG(QUALITY);
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextureEncodeToJPG)->Unit(benchmark::kMillisecond);

// The floor: the same pixels, flags and quality straight into libjpeg-turbo with one handle.
void BM_BareTjCompress2(benchmark::State& state) {
  const Texture& texture = Screenshot();
  tjhandle handle = tjInitCompress();
  const auto* pixels = reinterpret_cast<const unsigned char*>(texture.Pixels().data());
  unsigned long bytes = 0;
  for (auto _ : state) {
    unsigned char* jpeg = nullptr;
    bytes = 0;
    tjCompress2(handle, pixels, WIDTH, WIDTH * 4, HEIGHT, TJPF_RGBA, &jpeg, &bytes, TJSAMP_420, QUALITY,
                TJFLAG_BOTTOMUP);
    benchmark::DoNotOptimize(jpeg);
    tjFree(jpeg);
  }
  tjDestroy(handle);
  state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BareTjCompress2)->Unit(benchmark::kMillisecond);

// The bug reporter's screenshot path: the composed 1920 x 1080 frame captured as a texture and
// encoded as JPEG, beside a bare libjpeg-turbo encode of the frame's own pixels, both timed in
// each iteration (capture_ratio: the first over the second; the goal is within 1.3x).
void BM_CaptureAndJpegAgainstBareEncode(benchmark::State& state) {
  const Texture& picture = Screenshot();
  WorldConfig config;
  config.device.screenWidth = WIDTH;
  config.device.screenHeight = HEIGHT;
  config.device.persistentDataPath = (std::filesystem::temp_directory_path() / "quillow-render-bench").string();
  World world(config);
  Compositor& compositor = world.Get<Compositor>();
  // A window's compositor, which keeps its frame: the capture copies it once (one that draws on
  // demand hands the frame itself over and copies nothing).
  compositor.SetAlwaysOn(true);
  compositor.AddLayer(0, [&picture](FramePainter& painter) {
    painter.DrawTexture({0, 0, static_cast<float>(WIDTH), static_cast<float>(HEIGHT)}, picture, Color{1, 1, 1, 1});
  });
  compositor.Compose();
  tjhandle handle = tjInitCompress();
  double captureSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    const std::shared_ptr<Texture> shot = ScreenCapture::CaptureScreenshotAsTexture(world);
    std::vector<std::uint8_t> jpeg = shot->EncodeToJPG(QUALITY);
    benchmark::DoNotOptimize(jpeg.data());
    const auto b = std::chrono::steady_clock::now();
    unsigned char* bare = nullptr;
    unsigned long bytes = 0;
    tjCompress2(handle, reinterpret_cast<const unsigned char*>(compositor.Frame().Pixels().data()), WIDTH, WIDTH * 4,
                HEIGHT, TJPF_RGBA, &bare, &bytes, TJSAMP_420, QUALITY, TJFLAG_BOTTOMUP);
    benchmark::DoNotOptimize(bare);
    tjFree(bare);
    const auto c = std::chrono::steady_clock::now();
    captureSeconds += std::chrono::duration<double>(b - a).count();
    bareSeconds += std::chrono::duration<double>(c - b).count();
  }
  tjDestroy(handle);
  state.counters["capture_ratio"] = bareSeconds > 0 ? captureSeconds / bareSeconds : 0;
  state.counters["bare_ms"] = bareSeconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_CaptureAndJpegAgainstBareEncode)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Texture::LoadImage of a 4096 x 4096 JPEG beside a bare libjpeg-turbo decode of it into a new
// buffer of its own (as the texture's loader makes one), both in each iteration
// (load_ratio; the goal is within 1.1x).
void BM_LoadImageAgainstBareDecode(benchmark::State& state) {
  constexpr int SIDE = 4096;
  static const std::vector<unsigned char> file = [] {
    const Texture& small = Screenshot();
    std::vector<Color32> big(static_cast<std::size_t>(SIDE) * SIDE);
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x)
        big[static_cast<std::size_t>(y) * SIDE + x] = small.GetPixel(x % WIDTH, y % HEIGHT);
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long bytes = 0;
    tjCompress2(handle, reinterpret_cast<const unsigned char*>(big.data()), SIDE, SIDE * 4, SIDE, TJPF_RGBA, &jpeg,
                &bytes, TJSAMP_420, QUALITY, TJFLAG_BOTTOMUP);
    std::vector<unsigned char> out(jpeg, jpeg + bytes);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
  }();
  tjhandle handle = tjInitDecompress();
  double loadSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    Texture texture(0, 0, false);
    if (!texture.LoadImage(file)) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(texture.UploadedPixels().data());
    const auto b = std::chrono::steady_clock::now();
    {
      int width = 0, height = 0, subsampling = 0, colourspace = 0;
      tjDecompressHeader3(handle, file.data(), static_cast<unsigned long>(file.size()), &width, &height, &subsampling,
                          &colourspace);
      std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
      tjDecompress2(handle, file.data(), static_cast<unsigned long>(file.size()),
                    reinterpret_cast<unsigned char*>(pixels.data()), width, width * 4, height, TJPF_RGBA,
                    TJFLAG_BOTTOMUP);
      benchmark::DoNotOptimize(pixels.data());
    }
    const auto c = std::chrono::steady_clock::now();
    loadSeconds += std::chrono::duration<double>(b - a).count();
    bareSeconds += std::chrono::duration<double>(c - b).count();
  }
  tjDestroy(handle);
  state.counters["load_ratio"] = bareSeconds > 0 ? loadSeconds / bareSeconds : 0;
  state.counters["bare_ms"] = bareSeconds / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_LoadImageAgainstBareDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 200 round sprites of 128 x 128 texels (1.28 units at 100 pixels per unit) scattered over an
// orthographic 2D room, in a few sorting orders, some of them tinted half transparent, half of
// the textures point-sampled and half bilinear.
void BM_ComposeFrame200Sprites(benchmark::State& state) {
  WorldConfig config;
  config.device.screenWidth = WIDTH;
  config.device.screenHeight = HEIGHT;
  config.device.persistentDataPath = (std::filesystem::temp_directory_path() / "quillow-bench").string();
  World world(config);
  GameObject& eye = world.CreateObject("Main Camera");
  eye.GetTransform().SetPosition({0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5.4f;

  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-9.0f, 9.0f), up(-5.0f, 5.0f), depth(0.0f, 5.0f), turn(0.0f, 360.0f);
  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < 8; ++i) {
    auto texture = std::make_shared<Texture>(128, 128, false);
    // A round picture: opaque inside, a soft rim, transparent corners, as cut-out art is.
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const float r = std::hypot(x - 63.5f, y - 63.5f);
        const auto alpha = static_cast<std::uint8_t>(std::clamp((64.0f - r) * 64.0f, 0.0f, 255.0f));
        texture->SetPixel(x, y,
                          {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2),
                           static_cast<std::uint8_t>(i * 30), alpha});
      }
    texture->SetFilterMode(i % 2 ? FilterMode::Point : FilterMode::Bilinear);
    texture->Apply();
    textures.push_back(texture);
  }
  for (int i = 0; i < 200; ++i) {
    GameObject& object = world.CreateObject("Sprite");
    object.GetTransform().SetPosition({across(random), up(random), depth(random)});
    if (i % 4 == 0) object.GetTransform().SetEulerAngles({0, 0, turn(random)});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::Create(textures[i % textures.size()], {0.5f, 0.5f}, 100));
    renderer.SetSortingOrder(i % 5);
    renderer.SetFlipX(i % 3 == 0);
    if (i % 7 == 0) renderer.SetColor({1, 1, 1, 0.5f});
  }
  Compositor& compositor = world.Get<Compositor>();
  for (auto _ : state) {
    compositor.Compose();
    benchmark::DoNotOptimize(compositor.Frame().Pixels().data());
  }
}
BENCHMARK(BM_ComposeFrame200Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillow
