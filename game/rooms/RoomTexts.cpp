/*
 * Holds the rooms' words in a fixed table, one row per key with ten columns in language order, and
 * puts them on canvas texts and menu elements. Lookups try this table first and fall back to
 * GameTexts, so a key found in both takes its words from here. The column order is a contract:
 * language numbers, the TranslateItem fields and the menu labels all rely on it, so a column moved
 * in one row shows the wrong language.
 */
#include "game/rooms/RoomTexts.h"

#include <utility>

#include "game/shell/GameTexts.h"
#include "game/shell/TranslateItem.h"
#include "platform/core/GameObject.h"
#include "platform/framework/MenuElement.h"
#include "platform/ui/Text.h"

namespace quillow::rooms {

namespace {

// English, German, Spanish, French, Italian, Portuguese, Russian, Korean, Chinese, Japanese.
const std::pair<std::string_view, RoomTexts::Words> TABLE[] = {
    {"engine.solved",
     {"The sigils are set: the hatch is open", "Die Siegel sitzen: die Luke ist offen",
      "Los sellos están puestos: la escotilla está abierta", "Les sceaux sont posés : la trappe est ouverte",
      "I sigilli sono al loro posto: il portello è aperto", "Os selos estão no lugar: a escotilha está aberta",
      "Печати на месте: люк открыт", "인장이 자리 잡았습니다: 해치가 열렸습니다", "印记已就位：舱门开了",
      "印章がそろった：ハッチが開いた"}},
    {"ending.line",
     {"The stars are where the sigils said. The journey is over.",
      "Die Sterne stehen, wo die Siegel es sagten. Die Reise ist zu Ende.",
      "Las estrellas están donde decían los sellos. El viaje ha terminado.",
      "Les étoiles sont là où les sceaux l'avaient dit. Le voyage est terminé.",
      "Le stelle sono dove dicevano i sigilli. Il viaggio è finito.",
      "As estrelas estão onde os selos diziam. A viagem terminou.",
      "Звёзды там, где говорили печати. Путешествие окончено.", "별들은 인장이 말한 곳에 있습니다. 여행이 끝났습니다.",
      "星星就在印记所说的地方。旅程结束了。", "星は印章の示した場所にある。旅は終わった。"}},
    {"credits.story",
     {"Story and puzzles", "Geschichte und Rätsel", "Historia y acertijos", "Histoire et énigmes", "Storia ed enigmi",
      "História e enigmas", "Сюжет и головоломки", "이야기와 퍼즐", "故事与谜题", "物語と謎解き"}},
    {"credits.team",
     {"The Quillow team", "Das Quillow-Team", "El equipo de Quillow", "L'équipe Quillow", "Il team di Quillow",
      "A equipe Quillow", "Команда Quillow", "Quillow 팀", "Quillow 团队", "Quillow チーム"}},
    {"credits.engine",
     {"Engine and framework", "Engine und Framework", "Motor y framework", "Moteur et framework", "Motore e framework",
      "Motor e framework", "Движок и фреймворк", "엔진과 프레임워크", "引擎与框架", "エンジンとフレームワーク"}},
    {"credits.also",
     {"Also the team", "Ebenfalls das Team", "También el equipo", "Encore l'équipe", "Sempre il team",
      "Também a equipe", "Тоже команда", "역시 같은 팀", "同样是这个团队", "こちらもチーム"}},
    {"credits.fonts",
     {"Fonts", "Schriften", "Fuentes", "Polices", "Caratteri", "Fontes", "Шрифты", "글꼴", "字体", "フォント"}},
    {"credits.thanks",
     {"Thank you for playing", "Danke fürs Spielen", "Gracias por jugar", "Merci d'avoir joué",
      "Grazie per aver giocato", "Obrigado por jogar", "Спасибо за игру", "플레이해 주셔서 감사합니다", "感谢游玩",
      "遊んでくれてありがとう"}},
};

}  // namespace

// Scans the table from the top, so the first row with the key wins. The pointer leads into the
// static table and stays valid for the whole run.
const RoomTexts::Words* RoomTexts::Find(std::string_view key) {
  for (const auto& [k, words] : TABLE)
    if (k == key) return &words;
  return nullptr;
}

std::string RoomTexts::Get(std::string_view key, int language) {
  const Words* words = Find(key);
  if (!words) return GameTexts::Get(key, language);
  // Language numbers start at 1 and columns at 0: language 2 reads column 1, German, while 0 or 11
  // falls back to column 0, English.
  const int index = language >= 1 && language <= 10 ? language - 1 : 0;
  return std::string((*words)[static_cast<std::size_t>(index)]);
}

// Three cases: a key of this table gets a TranslateItem here, a key known only to GameTexts is
// handed over to it, and a key unknown to both is shown as it is. Each call with a key of this
// table adds another TranslateItem, so give a text its key once.
void RoomTexts::Translate(Text& text, std::string_view key) {
  if (!Find(key) && GameTexts::Find(key)) {
    GameTexts::Follow(text, key);
    return;
  }
  const Words* words = Find(key);
  // The English goes on at once, so the text is filled before the component below takes part.
  text.SetText(std::string(words ? (*words)[0] : key));
  if (!words) return;
  auto& item = text.GetGameObject().AddComponent<TranslateItem>();
  item.textObject = &text;
  // Listed in the table's column order, since the loop pairs field i with column i. A new language
  // needs its place here, in the table and in the size of Words.
  std::string* fields[] = {&item.EnglishText, &item.GermanText,     &item.SpanishText, &item.FrenchText,
                           &item.ItalianText, &item.PortugueseText, &item.RussianText, &item.KoreanText,
                           &item.ChineseText, &item.JapaneseText};
  for (std::size_t i = 0; i < 10; ++i) *fields[i] = std::string((*words)[i]);
}

// Chooses between the two tables as Translate does, but stores the words on the element itself and
// adds no component. A key unknown to both becomes the plain label, with no labels per language.
void RoomTexts::Label(MenuElement& element, std::string_view key) {
  if (!Find(key) && GameTexts::Find(key)) {
    GameTexts::Label(element, key);
    return;
  }
  const Words* words = Find(key);
  element.label = words ? std::string((*words)[0]) : std::string(key);
  if (!words) return;
  // Labels are numbered like languages, from 1, so column 0 becomes label 1 and column 9 label 10.
  for (int i = 0; i < 10; ++i) element.SetLabel(i + 1, std::string((*words)[static_cast<std::size_t>(i)]));
}

// Gives this table's keys in row order, without those of GameTexts. The views point at string
// literals, so they outlive the returned vector.
std::vector<std::string_view> RoomTexts::Keys() {
  std::vector<std::string_view> keys;
  for (const auto& [k, words] : TABLE) keys.push_back(k);
  return keys;
}

}  // namespace quillow::rooms
