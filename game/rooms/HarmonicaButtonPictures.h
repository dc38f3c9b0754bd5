#pragma once
// The sixty pictures of the shield harmonica's buttons ("ShieldHarmonica"): for each kind
// (Quantum, Attack, Protect), normal and lit, and each of the ten languages, a button in the
// kind's colour with its word in that language written on it (from GameTexts), so the menu shows
// what a player reads, never a picture's name. Each picture is named after its field
// (QuantumButtonEN, AttackButtonON_KO, ...).
#include <memory>
#include <string>

namespace quillow {

class FlowerArrangerAdjuster;
class Texture;

class HarmonicaButtonPictures {
 public:
  HarmonicaButtonPictures() = delete;

  // kind 0 Quantum, 1 Attack, 2 Protect; language index 1..10.
  static std::shared_ptr<Texture> Make(int kind, bool lit, int language);
  // Fills all sixty picture fields of the adjuster.
  static void Fill(FlowerArrangerAdjuster& adjuster);
  // The field's name of a picture: "QuantumButtonEN", "AttackButtonON_KO".
  static std::string FieldName(int kind, bool lit, int language);
};

}  // namespace quillow
