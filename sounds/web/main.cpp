// quillow_web_sounds SOUND_DIR OUT_DIR: the game's sounds as the browser page takes them.
//
//   OUT_DIR/packed/  packed into the page's quillow.data: the short sounds (the mixer decodes them
//                    whole), WAV effects as FLAC (lossless, so the same samples, at a third of the
//                    size), and speech/line-*.ogg, every line the game speaks in each language,
//                    spoken ahead of time with espeak-ng (the page cannot run it)
//   OUT_DIR/music/   the long ones (the mixer streams them): served beside the page and fetched
//                    when a scene first wants them, never packed
//
// Lines are spoken in one fixed order in one process, so the same build writes the same samples.
#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "game/shell/SpokenLines.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SpeechSynthesizer.h"

namespace fs = std::filesystem;

namespace {

// Writes mono or stereo float samples as a file of the given libsndfile format.
bool WriteSamples(const fs::path& path, const std::vector<float>& samples, int channels, int rate, int format,
                  double vorbisQuality = -1) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::cerr << "quillow_web_sounds: cannot write " << path << ": " << sf_strerror(nullptr) << "\n";
    return false;
  }
  if (vorbisQuality >= 0) sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &vorbisQuality, sizeof vorbisQuality);
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
  const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  return ok;
}

// A WAV effect as 16-bit FLAC; false when it is not 16-bit PCM (then it is copied as it is).
bool WavToFlac(const fs::path& wav, const fs::path& flac) {
  SF_INFO info{};
  SNDFILE* in = sf_open(wav.c_str(), SFM_READ, &info);
  if (!in) return false;
  if ((info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16) {
    sf_close(in);
    return false;
  }
  std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_short(in, samples.data(), info.frames);
  sf_close(in);
  SF_INFO outInfo{};
  outInfo.channels = info.channels;
  outInfo.samplerate = info.samplerate;
  outInfo.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(flac.c_str(), SFM_WRITE, &outInfo);
  if (!out) return false;
  const bool ok = sf_writef_short(out, samples.data(), info.frames) == info.frames;
  sf_close(out);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillow;
  if (argc != 3) {
    std::cerr << "usage: quillow_web_sounds SOUND_DIR OUT_DIR\n";
    return 2;
  }
  const fs::path sounds = argv[1];
  const fs::path out = argv[2];
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out / "packed" / "speech");
  fs::create_directories(out / "music");

  int packed = 0, streamed = 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(sounds))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string ext = file.extension().string();
    if (ext != ".wav" && ext != ".flac" && ext != ".ogg" && ext != ".oga") continue;
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
      std::cerr << "quillow_web_sounds: " << file << " is not a sound file; left out\n";
      continue;
    }
    sf_close(f);
    const double seconds = info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : 0;
    if (seconds > AudioMixer::STREAM_ABOVE_SECONDS) {
      fs::copy_file(file, out / "music" / file.filename());
      ++streamed;
    } else if (ext == ".wav" && WavToFlac(file, out / "packed" / file.filename().replace_extension(".flac"))) {
      ++packed;
    } else {
      fs::copy_file(file, out / "packed" / file.filename());
      ++packed;
    }
  }

  int spoken = 0;
  std::set<std::string> written;
  for (const SpokenLine& line : SpokenLines::All()) {
    const std::string stem = SpeechSynthesizer::RenderedFileStem(line.text, line.voice);
    if (!written.insert(stem).second) continue;
    std::string error;
    auto samples = SpeechSynthesizer::Speak(line.text, line.voice, error);
    if (!samples) {
      std::cerr << "quillow_web_sounds: \"" << line.text << "\" (" << line.voice << ") is not spoken: " << error
                << "\n";
      continue;
    }
    if (WriteSamples(out / "packed" / "speech" / (stem + ".ogg"), samples->samples, 1, samples->sampleRate,
                     SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.1))
      ++spoken;
  }
  std::cout << "quillow_web_sounds: " << packed << " sounds packed, " << streamed << " streamed, " << spoken
            << " lines spoken into " << out << "\n";
  return 0;
}
