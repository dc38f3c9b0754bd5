/*
 * Paints the button pictures in memory and puts each into its own field of the adjuster. Fill runs
 * through the kinds, both states and the languages; for each combination Make paints and names a
 * texture, and Field finds the slot that receives it. Kinds count from 0 and languages from 1, and
 * callers must keep to those ranges, since the numbers index the tables directly.
 */
#include "game/rooms/HarmonicaButtonPictures.h"

#include <algorithm>
#include <array>

#include "game/puzzles/buffer/menus/FlowerArrangerAdjuster.h"
#include "game/shell/GameTexts.h"
#include "platform/render/FramePainter.h"
#include "platform/render/Texture.h"

namespace quillow {

namespace {

// Indexed by kind, in step with WORDS, with KIND_COLOURS in Make and with the cases in Field; a
// new order in one needs the same in the others.
constexpr std::array<const char*, 3> KINDS{"Quantum", "Attack", "Protect"};
constexpr std::array<const char*, 3> WORDS{"harmonica.quantum", "harmonica.attack", "harmonica.protect"};
// The field suffixes, in language order (Korean is KO here, as the fields are named).
constexpr std::array<const char*, 10> SUFFIXES{"EN", "DE", "ES", "FR", "IT", "PT", "RU", "KO", "CN", "JP"};

// Returns the address of the field inside the adjuster, so that Fill can assign through it; the
// pointer is good only while the adjuster lives.
std::shared_ptr<Texture>* Field(FlowerArrangerAdjuster& a, int kind, bool lit, int language) {
  std::array<std::shared_ptr<Texture>*, 10> fields{};
  // Kind and state become one number, even for normal and odd for lit: Attack lit is 1 * 2 + 1 =
  // 3. Protect lit, 5, takes the default branch.
  switch (kind * 2 + (lit ? 1 : 0)) {
    case 0:
      fields = {&a.QuantumButtonEN, &a.QuantumButtonDE, &a.QuantumButtonES, &a.QuantumButtonFR, &a.QuantumButtonIT,
                &a.QuantumButtonPT, &a.QuantumButtonRU, &a.QuantumButtonKO, &a.QuantumButtonCN, &a.QuantumButtonJP};
      break;
    case 1:
      fields = {&a.QuantumButtonON_EN, &a.QuantumButtonON_DE, &a.QuantumButtonON_ES, &a.QuantumButtonON_FR,
                &a.QuantumButtonON_IT, &a.QuantumButtonON_PT, &a.QuantumButtonON_RU, &a.QuantumButtonON_KO,
                &a.QuantumButtonON_CN, &a.QuantumButtonON_JP};
      break;
    case 2:
      fields = {&a.AttackButtonEN, &a.AttackButtonDE, &a.AttackButtonES, &a.AttackButtonFR, &a.AttackButtonIT,
                &a.AttackButtonPT, &a.AttackButtonRU, &a.AttackButtonKO, &a.AttackButtonCN, &a.AttackButtonJP};
      break;
    case 3:
      fields = {&a.AttackButtonON_EN, &a.AttackButtonON_DE, &a.AttackButtonON_ES, &a.AttackButtonON_FR,
                &a.AttackButtonON_IT, &a.AttackButtonON_PT, &a.AttackButtonON_RU, &a.AttackButtonON_KO,
                &a.AttackButtonON_CN, &a.AttackButtonON_JP};
      break;
    case 4:
      fields = {&a.ProtectButtonEN, &a.ProtectButtonDE, &a.ProtectButtonES, &a.ProtectButtonFR, &a.ProtectButtonIT,
                &a.ProtectButtonPT, &a.ProtectButtonRU, &a.ProtectButtonKO, &a.ProtectButtonCN, &a.ProtectButtonJP};
      break;
    default:
      fields = {&a.ProtectButtonON_EN, &a.ProtectButtonON_DE, &a.ProtectButtonON_ES, &a.ProtectButtonON_FR,
                &a.ProtectButtonON_IT, &a.ProtectButtonON_PT, &a.ProtectButtonON_RU, &a.ProtectButtonON_KO,
                &a.ProtectButtonON_CN, &a.ProtectButtonON_JP};
      break;
  }
  // The lists follow the order of SUFFIXES, so language 8 reads entry 7, the KO field.
  return fields[static_cast<std::size_t>(language - 1)];
}

}  // namespace

// For kind 1, lit, language 8 the parts are "Attack", "Button", "ON_" and "KO".
std::string HarmonicaButtonPictures::FieldName(int kind, bool lit, int language) {
  return std::string(KINDS[static_cast<std::size_t>(kind)]) + "Button" + (lit ? "ON_" : "") +
         SUFFIXES[static_cast<std::size_t>(language - 1)];
}

std::shared_ptr<Texture> HarmonicaButtonPictures::Make(int kind, bool lit, int language) {
  constexpr int W = 160, H = 64;
  static const std::array<Color, 3> KIND_COLOURS{Color{0.24f, 0.35f, 0.78f, 1}, Color{0.78f, 0.27f, 0.24f, 1},
                                                 Color{0.24f, 0.67f, 0.35f, 1}};
  auto picture = std::make_shared<Texture>(W, H, false);
  picture->SetName(FieldName(kind, lit, language));
  FramePainter painter(*picture);
  painter.Clear({20, 20, 24, 255});
  Color face = KIND_COLOURS[static_cast<std::size_t>(kind)];
  // Lighting adds 0.27 to each channel and stops at 1: Quantum's blue would reach 1.05 and stays
  // at 1, while its red goes from 0.24 to 0.51.
  if (lit) face = {std::min(1.0f, face.r + 0.27f), std::min(1.0f, face.g + 0.27f), std::min(1.0f, face.b + 0.27f), 1};
  // The inset of 3 pixels leaves the dark clear colour as a frame around a face of 154 by 58.
  painter.FillRect({3, 3, W - 6, H - 6}, face);
  // The ink turns dark on the brightened face and light on the normal one, to keep the word
  // readable.
  const Color ink = lit ? Color{0.08f, 0.08f, 0.1f, 1} : Color{0.97f, 0.95f, 0.88f, 1};
  painter.DrawText({4, 4, W - 8, H - 8}, GameTexts::Get(WORDS[static_cast<std::size_t>(kind)], language), 24, ink,
                   FramePainter::HorizontalAlign::Center, FramePainter::VerticalAlign::Middle, false);
  // The painter is done: the pixels are the picture's own again, so the upload keeps them once.
  picture->AdoptPixels(W, H, picture->TakePixels());
  picture->Apply(false);
  return picture;
}

void HarmonicaButtonPictures::Fill(FlowerArrangerAdjuster& adjuster) {
  for (int kind = 0; kind < 3; ++kind)
    for (const bool lit : {false, true})
      for (int language = 1; language <= 10; ++language)
        *Field(adjuster, kind, lit, language) = Make(kind, lit, language);
}

}  // namespace quillow
