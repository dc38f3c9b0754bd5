/*
 * Turns a Recording into bytes and back, in memory or through a file on disk. Encode writes a
 * header and hands each run to WriteRun; Decode checks the header and lets one RunReader take the
 * runs in turn from a single ByteReader. Fields carry no tags, so WriteRun and RunReader::Read
 * must keep the same fields in the same order and width, and a change to the layout needs a new
 * FORMAT_VERSION. Decode stops at the first fault, fills error and returns nothing, so a half-read
 * Recording never gets out.
 */
#include "platform/replay/RecordingFile.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/core/FileIO.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/TargetPlatform.h"
#include "platform/replay/ByteReader.h"
#include "platform/replay/ByteWriter.h"
#include "platform/replay/FrameCodec.h"

namespace quillow {

namespace {

// No terminating zero, so sizeof MAGIC is 4 and exactly these bytes open the file.
constexpr char MAGIC[4] = {'Q', 'R', 'E', 'C'};
constexpr std::size_t MAX_TEXT = 1 << 16;
constexpr std::size_t MAX_RANDOM_STATE = 1 << 14;
constexpr std::uint64_t MAX_LANGUAGES = 256;

// These bits are stored in files: changing a value changes what existing recordings mean.
constexpr std::uint8_t DEVICE_DEBUG = 0x01;
constexpr std::uint8_t DEVICE_INTERNET = 0x02;
constexpr std::uint8_t DEVICE_TOUCH = 0x04;
constexpr std::uint8_t DEVICE_TELEVISION = 0x08;
constexpr std::uint8_t RUN_DRAWS_EVERY_FRAME = 0x01;

void WriteRun(ByteWriter& w, const RecordedRun& run) {
  w.String(run.scene);
  w.U64(run.seed);
  w.F32(run.fixedDeltaTime);
  const DeviceConfig& d = run.device;
  w.VarUint(static_cast<std::uint64_t>(d.screenWidth));
  w.VarUint(static_cast<std::uint64_t>(d.screenHeight));
  w.F32(d.dpi);
  w.F32(d.safeArea.x);
  w.F32(d.safeArea.y);
  w.F32(d.safeArea.width);
  w.F32(d.safeArea.height);
  // Stored by name, as the platform is below, so the file does not depend on how the enum is
  // numbered.
  w.String(SystemLanguageName(d.systemLanguage));
  w.String(d.cultureName);
  w.VarUint(d.systemLanguages.size());
  for (const auto& language : d.systemLanguages) w.String(language);
  w.String(TargetPlatformName(d.platform));
  // A debug build with touch and nothing else gives 0x01 | 0x04 = 0x05.
  w.U8(static_cast<std::uint8_t>((d.debugBuild ? DEVICE_DEBUG : 0) | (d.internetReachable ? DEVICE_INTERNET : 0) |
                                 (d.supportsTouch ? DEVICE_TOUCH : 0) | (d.isTelevision ? DEVICE_TELEVISION : 0)));
  w.U8(run.drawsEveryFrame ? RUN_DRAWS_EVERY_FRAME : 0);
  const GameClock::Moment& c = run.clock;
  for (double v : {c.time, c.fixedTime, c.unscaledTime, c.realtime, c.fixedAccumulator}) w.F64(v);
  for (float v : {c.deltaTime, c.unscaledDeltaTime, c.timeScale}) w.F32(v);
  w.VarUint(static_cast<std::uint64_t>(c.frameCount));
  w.String(run.randomState);
  w.VarUint(run.inputBefore.size());
  w.Bytes(run.inputBefore.data(), run.inputBefore.size());
  w.VarUint(static_cast<std::uint64_t>(run.framesLeftOut));
  w.VarUint(run.files.size());
  for (const RecordedFile& f : run.files) {
    w.String(f.path);
    w.I64(f.modified);
    w.String(f.contents);
  }
  // The records follow each other without separators, so the reader needs both numbers: the count
  // says how many to decode, the byte size where they must end.
  w.VarUint(static_cast<std::uint64_t>(run.frameCount));
  w.VarUint(run.frames.size());
  w.Bytes(run.frames.data(), run.frames.size());
}

// A saved file's place must stay inside the data folder it is put back into.
bool SafeRelativePath(const std::string& path) {
  // Some systems take a backslash as a folder separator, and a zero byte ends a path in system
  // calls, so with either one the path opened could differ from the path checked here.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return false;
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" start becomes 2, the size, and
  // one more round finds the empty part and refuses it.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// Reads one run per call to Read, going on where the last call left the shared ByteReader. When
// Read returns false the reason is in error and the run is only partly filled, so the caller must
// drop it.
class RunReader {
 public:
  RunReader(ByteReader& r, std::string& error) : r_(r), error_(error) {}

  bool Read(RecordedRun& run) {
    std::string text;
    if (!r_.String(run.scene, MAX_TEXT)) return CutOrBad("scene name");
    run.seed = r_.U64();
    run.fixedDeltaTime = r_.F32();
    DeviceConfig& d = run.device;
    // Kept in 64 bits until the range check below: cast to a 32-bit int first, 4294967297 would
    // turn into 1 and pass.
    const std::uint64_t width = r_.VarUint();
    const std::uint64_t height = r_.VarUint();
    d.dpi = r_.F32();
    d.safeArea.x = r_.F32();
    d.safeArea.y = r_.F32();
    d.safeArea.width = r_.F32();
    d.safeArea.height = r_.F32();
    if (!r_.Ok()) return CutOrBad("device");
    if (width < 1 || height < 1 || width > MAX_SCREEN_SIDE || height > MAX_SCREEN_SIDE)
      return Bad("a screen size out of range");
    // Written as !(x > 0) so that NaN, for which every comparison is false, is refused too;
    // infinity needs the second test.
    if (!(run.fixedDeltaTime > 0) || !std::isfinite(run.fixedDeltaTime)) return Bad("a fixed step out of range");
    d.screenWidth = static_cast<int>(width);
    d.screenHeight = static_cast<int>(height);
    if (!r_.String(text, MAX_TEXT)) return CutOrBad("language");
    const auto language = ParseSystemLanguage(text);
    if (!language) return Bad("an unknown language \"" + text + "\"");
    d.systemLanguage = *language;
    if (!r_.String(d.cultureName, MAX_TEXT)) return CutOrBad("culture");
    const std::uint64_t languages = r_.VarUint();
    if (!r_.Ok()) return CutOrBad("language list");
    if (languages > MAX_LANGUAGES) return Bad("a language list too long");
    // The count comes from the file, so it is limited before it decides how much to allocate.
    d.systemLanguages.resize(static_cast<std::size_t>(languages));
    for (auto& language : d.systemLanguages)
      if (!r_.String(language, MAX_TEXT)) return CutOrBad("language list");
    if (!r_.String(text, MAX_TEXT)) return CutOrBad("platform");
    const auto platform = ParseTargetPlatform(text);
    if (!platform) return Bad("an unknown platform \"" + text + "\"");
    d.platform = *platform;
    const std::uint8_t deviceFlags = r_.U8();
    const std::uint8_t runFlags = r_.U8();
    // Bits without a constant above are ignored rather than refused.
    d.debugBuild = deviceFlags & DEVICE_DEBUG;
    d.internetReachable = deviceFlags & DEVICE_INTERNET;
    d.supportsTouch = deviceFlags & DEVICE_TOUCH;
    d.isTelevision = deviceFlags & DEVICE_TELEVISION;
    run.drawsEveryFrame = runFlags & RUN_DRAWS_EVERY_FRAME;
    GameClock::Moment& c = run.clock;
    for (double* v : {&c.time, &c.fixedTime, &c.unscaledTime, &c.realtime, &c.fixedAccumulator}) *v = r_.F64();
    for (float* v : {&c.deltaTime, &c.unscaledDeltaTime, &c.timeScale}) *v = r_.F32();
    const std::uint64_t frameNumber = r_.VarUint();
    if (!r_.Ok()) return CutOrBad("clock");
    // Zero is allowed, so a run that starts with a time scale of 0 is readable; negative values,
    // NaN and infinity are not.
    for (double v : {c.time, c.fixedTime, c.unscaledTime, c.realtime, c.fixedAccumulator})
      if (!std::isfinite(v) || v < 0) return Bad("a clock out of range");
    for (float v : {c.deltaTime, c.unscaledDeltaTime, c.timeScale})
      if (!std::isfinite(v) || v < 0) return Bad("a clock out of range");
    if (frameNumber > static_cast<std::uint64_t>(INT64_MAX)) return Bad("a clock out of range");
    c.frameCount = static_cast<std::int64_t>(frameNumber);
    if (!r_.String(run.randomState, MAX_RANDOM_STATE)) return CutOrBad("random state");
    const std::uint64_t beforeSize = r_.VarUint();
    const auto before = r_.Bytes(beforeSize);
    if (!r_.Ok()) return CutOrBad("input before");
    run.inputBefore.assign(before.begin(), before.end());
    // Empty means there is no record for the frame before. Otherwise it must be exactly one
    // record, decoded here by a codec of its own so that no state passes into the one CheckFrames
    // uses.
    if (!run.inputBefore.empty()) {
      ByteReader one(run.inputBefore);
      FrameCodec codec;
      InputFrame frame;
      FrameStep step;
      if (!codec.Decode(one, frame, step) || !one.AtEnd()) return Bad("a broken record for the frame before");
    }
    const std::uint64_t leftOut = r_.VarUint();
    const std::uint64_t fileCount = r_.VarUint();
    if (!r_.Ok()) return CutOrBad("run header");
    if (leftOut > static_cast<std::uint64_t>(INT64_MAX)) return Bad("a frame count out of range");
    run.framesLeftOut = static_cast<std::int64_t>(leftOut);
    // Each file takes at least ten bytes: a count beyond that is a lie, not a reason to allocate.
    if (fileCount > r_.Left() / 10) return Cut("file list");
    // With 95 bytes left at most 9 files get this far, so the resize stays in proportion to the
    // input.
    run.files.resize(static_cast<std::size_t>(fileCount));
    for (RecordedFile& f : run.files) {
      if (!r_.String(f.path, MAX_TEXT)) return CutOrBad("file name");
      if (!SafeRelativePath(f.path)) return Bad("a file outside its data folder (\"" + f.path + "\")");
      f.modified = r_.I64();
      // Contents have no fixed limit as names do; what is left of the input is the bound.
      if (!r_.String(f.contents, r_.Left())) return CutOrBad("file \"" + f.path + "\"");
    }
    const std::uint64_t frameCount = r_.VarUint();
    const std::uint64_t frameBytes = r_.VarUint();
    if (!r_.Ok()) return CutOrBad("frame count");
    // Every frame record is at least one byte.
    if (frameCount > frameBytes) return Bad("more frames than frame bytes");
    const auto bytes = r_.Bytes(frameBytes);
    if (!r_.Ok()) return Cut("frames");
    // The cast cannot overflow: the count is at most frameBytes, and that many bytes were just
    // read from memory.
    run.frameCount = static_cast<std::int64_t>(frameCount);
    run.frames.assign(bytes.begin(), bytes.end());
    return CheckFrames(run);
  }

 private:
  // Decodes every record once and throws the result away, only to prove that the stored bytes are
  // sound. One codec goes through all records in order, and exactly frameCount of them must use up
  // the bytes: a count of 0 with 5 bytes is refused as having bytes after the last frame. Messages
  // number frames from 1.
  bool CheckFrames(const RecordedRun& run) {
    ByteReader frames(run.frames);
    FrameCodec codec;
    InputFrame frame;
    FrameStep step;
    for (std::int64_t i = 0; i < run.frameCount; ++i)
      if (!codec.Decode(frames, frame, step)) return Bad(fmt::format("a broken record for frame {}", i + 1));
    if (!frames.AtEnd()) return Bad("bytes after its last frame");
    return true;
  }
  // The position counts from the start of the whole recording, not of the run, because r_ is the
  // reader Decode opened over all the bytes.
  bool Cut(const std::string& what) {
    error_ = fmt::format("the recording is cut short (in the {}, at byte {})", what, r_.Position());
    return false;
  }
  // Call this after a failed read: it tells input that ended too early from a value that is there
  // but malformed.
  bool CutOrBad(const std::string& what) {
    if (r_.RanOut()) return Cut(what);
    return Bad("a broken " + what);
  }
  // The text completes "it has ...", so pass a noun phrase such as "a clock out of range".
  bool Bad(const std::string& what) {
    error_ = "the recording is damaged: it has " + what;
    return false;
  }

  ByteReader& r_;
  std::string& error_;
};

}  // namespace

std::vector<std::uint8_t> RecordingFile::Encode(const Recording& recording) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.Bytes(MAGIC, sizeof MAGIC);
  w.U16(FORMAT_VERSION);
  w.String(recording.buildVersion);
  w.VarUint(recording.runs.size());
  for (const RecordedRun& run : recording.runs) WriteRun(w, run);
  return out;
}

std::optional<Recording> RecordingFile::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  ByteReader r(bytes);
  const auto magic = r.Bytes(sizeof MAGIC);
  // Ok comes first, so the comparison runs only when all four bytes were read. A shorter input
  // that matches the magic as far as it goes counts as cut short: "QR" is reported as ending at
  // byte 2, while "QX" is not a recording at all.
  if (!r.Ok() || !std::equal(magic.begin(), magic.end(), MAGIC)) {
    error = bytes.size() < sizeof MAGIC && std::equal(bytes.begin(), bytes.end(), MAGIC)
                ? "the recording is cut short (in its header, at byte " + std::to_string(bytes.size()) + ")"
                : "this is not a Quillow recording";
    return std::nullopt;
  }
  const std::uint16_t version = r.U16();
  if (!r.Ok()) {
    error = "the recording is cut short (in its header, at byte " + std::to_string(r.Position()) + ")";
    return std::nullopt;
  }
  if (version != FORMAT_VERSION) {
    error = version > FORMAT_VERSION
                ? fmt::format(
                      "the recording was made by a newer build (format version {}); this build reads "
                      "version {} only",
                      version, FORMAT_VERSION)
                : fmt::format(
                      "the recording is of an older format version {} that this build no longer reads "
                      "(it reads version {})",
                      version, FORMAT_VERSION);
    return std::nullopt;
  }
  Recording recording;
  const std::uint64_t runCount = [&] {
    r.String(recording.buildVersion, MAX_TEXT);
    return r.VarUint();
  }();
  if (!r.Ok()) {
    error = "the recording is cut short (in its header, at byte " + std::to_string(r.Position()) + ")";
    return std::nullopt;
  }
  if (runCount == 0) {
    error = "the recording holds no run";
    return std::nullopt;
  }
  // A run takes well over twenty bytes.
  if (runCount > r.Left() / 20 + 1) {
    error = "the recording is cut short (it names more runs than it holds)";
    return std::nullopt;
  }
  // The bound above limits this allocation: 100 bytes left allow 100 / 20 + 1 = 6 runs. The exact
  // count is proved only by reading them.
  recording.runs.resize(static_cast<std::size_t>(runCount));
  RunReader reader(r, error);
  for (RecordedRun& run : recording.runs)
    if (!reader.Read(run)) return std::nullopt;
  if (!r.AtEnd()) {
    error = fmt::format("the recording is damaged: it has {} bytes after its last run", r.Left());
    return std::nullopt;
  }
  return recording;
}

bool RecordingFile::Save(const Recording& recording, const std::filesystem::path& path, std::string& error) {
  const auto bytes = Encode(recording);
  // A bare file name has no parent, so "." stands in. The staging folder lies beside the target
  // because a rename is atomic only within one file system.
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  // An error here is not reported by itself; the result of Save is that of the write below.
  if (path.has_parent_path()) std::filesystem::create_directories(folder, ec);
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             folder / ".staging", &error);
}

std::optional<Recording> RecordingFile::Load(const std::filesystem::path& path, std::string& error) {
  const auto text = ReadWholeFile(path);
  if (!text) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  // The span only views text, which must stay alive until Decode returns.
  return Decode(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), error);
}

}  // namespace quillow
