/*
 * Builds each chunk's body in memory first, because a chunk carries its length ahead of its data.
 * WriteMidiFile gathers the channels in use, writes the header and tempo track, then turns each
 * channel's notes into on and off events, sorts them and stores each with its gap from the one
 * before. PutVarLen encodes those gaps, and PutChunk appends the finished bodies to one stream,
 * whose state at the end is the result.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>

namespace soundgen {

namespace {
constexpr int TICKS_PER_BEAT = 480;

// Seven bits go in each byte, with the high bit set on all but the last. The loop finds the low
// group first, so the bytes are sent out in reverse: 480 is gathered as 60, 83 and stored as 83 60
// (hex).
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[5];
  int n = 0;
  bytes[n++] = v & 0x7F;
  while ((v >>= 7)) bytes[n++] = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
  while (n) out.push_back(bytes[--n]);
}

// The id must have four characters; the length goes out high byte first, whatever the machine's
// own order.
void PutChunk(std::ofstream& file, const char* id, const std::vector<std::uint8_t>& body) {
  file.write(id, 4);
  const auto size = static_cast<std::uint32_t>(body.size());
  const std::uint8_t len[4] = {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                               static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
  file.write(reinterpret_cast<const char*>(len), 4);
  file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

struct Event {
  std::uint32_t tick;
  int order;  // note-offs before note-ons at the same tick
  std::uint8_t bytes[3];
};
}  // namespace

bool WriteMidiFile(const NoteList& tune, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  std::set<int> channels;
  for (const Note& n : tune.notes) channels.insert(n.channel);
  const std::uint8_t header[] = {0, 1, 0, static_cast<std::uint8_t>(channels.size() + 1), TICKS_PER_BEAT >> 8,
                                 TICKS_PER_BEAT & 0xFF};
  PutChunk(file, "MThd", std::vector<std::uint8_t>(header, header + sizeof header));
  // Tempo track: microseconds per beat, 4/4, and the end.
  const auto micros = static_cast<std::uint32_t>(60000000 / tune.beatsPerMinute);
  // At 90 beats per minute micros is 666666, stored as 0A 2C 2A (hex).
  std::vector<std::uint8_t> tempo = {0, 0xFF, 0x51, 3, static_cast<std::uint8_t>(micros >> 16),
                                     static_cast<std::uint8_t>(micros >> 8), static_cast<std::uint8_t>(micros),
                                     0, 0xFF, 0x58, 4, 4, 2, 24, 8};
  // The gap runs from tick 0, so 8 bars put the end at tick 15360.
  PutVarLen(tempo, static_cast<std::uint32_t>(tune.bars * 4 * TICKS_PER_BEAT));
  tempo.insert(tempo.end(), {0xFF, 0x2F, 0});
  PutChunk(file, "MTrk", tempo);
  for (int channel : channels) {
    std::vector<Event> events;
    for (const Note& n : tune.notes) {
      if (n.channel != channel) continue;
      const auto on = static_cast<std::uint32_t>(std::lround(n.startBeat * TICKS_PER_BEAT));
      const auto off = static_cast<std::uint32_t>(std::lround((n.startBeat + n.lengthBeats) * TICKS_PER_BEAT));
      events.push_back({on, 1, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(n.key),
                                static_cast<std::uint8_t>(n.velocity)}});
      events.push_back({off, 0, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(n.key), 0}});
    }
    // A key struck again just as its last note ends must be released first, or that release would
    // cut the new note.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::vector<std::uint8_t> body;
    if (channel != 9) body.insert(body.end(), {0, static_cast<std::uint8_t>(0xC0 | channel),
                                              static_cast<std::uint8_t>(tune.programs[channel])});
    // Gaps are counted afresh in each track, from tick 0.
    std::uint32_t last = 0;
    for (const Event& e : events) {
      PutVarLen(body, e.tick - last);
      last = e.tick;
      body.insert(body.end(), e.bytes, e.bytes + 3);
    }
    body.insert(body.end(), {0, 0xFF, 0x2F, 0});
    PutChunk(file, "MTrk", body);
  }
  return static_cast<bool>(file);
}

}  // namespace soundgen
