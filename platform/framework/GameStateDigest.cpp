/*
 * Writes the game state as lines of text and hashes that text, so equal descriptions give equal
 * digests. Numbers are rounded before they are written, which keeps tiny float differences out of
 * most comparisons. Changing the wording or order of the lines changes the digests too.
 */
#include "platform/framework/GameStateDigest.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {

std::string Quantised(float v) {
  // To a tenth of a millimetre; -0 and 0 read the same.
  const double q = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  // -0.00001 rounds to -0, which would print as -0.0000; the comparison makes it 0.0000.
  return fmt::format("{:.4f}", q == 0 ? 0.0 : q);
}

// The type word keeps int 1 and text 1 apart.
std::string ValueText(const VariableValue& value) {
  struct {
    std::string operator()(bool b) const { return std::string("bool ") + (b ? "true" : "false"); }
    std::string operator()(int i) const { return "int " + std::to_string(i); }
    std::string operator()(float f) const { return "float " + Quantised(f); }
    std::string operator()(const std::string& s) const { return "text " + s; }
  } visit;
  return std::visit(visit, value);
}

}  // namespace

std::string GameStateDigest::Describe(Framework& framework) {
  std::string text = "scene " + framework.CurrentSceneName() + "\n";
  if (Character* player = framework.Player()) {
    const Vector3 p = player->GetTransform().Position();
    text += "player " + std::to_string(player->playerID) + " " + Quantised(p.x) + " " + Quantised(p.y) + " " +
            Quantised(p.z) + "\n";
  } else {
    text += "no player\n";
  }
  // Carried order counts: the same items in another order give another digest. Empty slots add no
  // line.
  for (const InvItem* item : framework.Inventory().PlayerItems())
    if (item) text += "item " + std::to_string(item->id) + "\n";
  // The map runs in ascending ID, so the order in which variables were set doesn't matter.
  for (const auto& [id, value] : framework.Variables().All())
    text += "variable " + std::to_string(id) + " " + ValueText(value) + "\n";
  return text;
}

std::uint64_t GameStateDigest::Of(Framework& framework) {
  // FNV-1a, 64 bits, over the description: the same on every machine.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : Describe(framework)) {
    // Without the cast, bytes above 127 would sign-extend where char is signed and change the hash
    // between machines.
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// Zero padding keeps the width: 255 gives 00000000000000ff.
std::string GameStateDigest::Hex(std::uint64_t digest) { return fmt::format("{:016x}", digest); }

}  // namespace quillow
