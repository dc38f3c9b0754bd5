#include "game/shell/GameTexts.h"

#include "platform/framework/MenuElement.h"

namespace quillow {

namespace {

struct Entry {
  std::string_view key;
  GameTexts::Words words;  // EN DE ES FR IT PT RU KO ZH JA
};

// The table. A new text goes in with all ten languages; the test of this table refuses a gap.
constexpr Entry TABLE[] = {
    // The escape menu.
    {"menu.paused", {"Paused", "Pause", "Pausa", "Pause", "Pausa", "Pausa", "Пауза", "일시 정지", "暂停", "一時停止"}},
    {"menu.resume",
     {"Resume", "Weiter", "Continuar", "Reprendre", "Riprendi", "Continuar", "Продолжить", "계속", "继续", "再開"}},
    {"menu.options",
     {"Options", "Optionen", "Opciones", "Options", "Opzioni", "Opções", "Настройки", "설정", "选项", "設定"}},
    {"menu.save",
     {"Save", "Speichern", "Guardar", "Sauvegarder", "Salva", "Salvar", "Сохранить", "저장", "保存", "セーブ"}},
    {"menu.load", {"Load", "Laden", "Cargar", "Charger", "Carica", "Carregar", "Загрузить", "불러오기", "读取", "ロード"}},
    {"menu.quit", {"Quit", "Beenden", "Salir", "Quitter", "Esci", "Sair", "Выйти", "종료", "退出", "終了"}},
    {"menu.button", {"Menu", "Menü", "Menú", "Menu", "Menu", "Menu", "Меню", "메뉴", "菜单", "メニュー"}},
    {"menu.back", {"Back", "Zurück", "Atrás", "Retour", "Indietro", "Voltar", "Назад", "뒤로", "返回", "戻る"}},

    // Options.
    {"options.music", {"Music", "Musik", "Música", "Musique", "Musica", "Música", "Музыка", "음악", "音乐", "音楽"}},
    {"options.sound",
     {"Sound effects", "Soundeffekte", "Efectos de sonido", "Effets sonores", "Effetti sonori", "Efeitos sonoros",
      "Звуковые эффекты", "효과음", "音效", "効果音"}},
    {"options.speech", {"Speech", "Stimmen", "Voces", "Voix", "Voci", "Vozes", "Голоса", "음성", "语音", "ボイス"}},
    {"options.subtitles",
     {"Subtitles", "Untertitel", "Subtítulos", "Sous-titres", "Sottotitoli", "Legendas", "Субтитры", "자막", "字幕",
      "字幕"}},
    {"options.on", {"On", "An", "Sí", "Activés", "Sì", "Ligadas", "Вкл.", "켜기", "开", "オン"}},
    {"options.off", {"Off", "Aus", "No", "Désactivés", "No", "Desligadas", "Выкл.", "끄기", "关", "オフ"}},
    {"options.language",
     {"Language", "Sprache", "Idioma", "Langue", "Lingua", "Idioma", "Язык", "언어", "语言", "言語"}},

    // Saving and loading.
    {"save.title",
     {"Save the game", "Spiel speichern", "Guardar partida", "Sauvegarder la partie", "Salva la partita",
      "Salvar o jogo", "Сохранить игру", "게임 저장", "保存游戏", "ゲームをセーブ"}},
    {"load.title",
     {"Load a game", "Spiel laden", "Cargar partida", "Charger une partie", "Carica una partita", "Carregar um jogo",
      "Загрузить игру", "게임 불러오기", "读取游戏", "ゲームをロード"}},
    {"save.autosave",
     {"Autosave", "Autospeicherung", "Autoguardado", "Sauvegarde auto", "Salvataggio automatico",
      "Salvamento automático", "Автосохранение", "자동 저장", "自动存档", "オートセーブ"}},
    {"save.slot",
     {"Save {}", "Spielstand {}", "Partida {}", "Sauvegarde {}", "Salvataggio {}", "Jogo salvo {}", "Сохранение {}",
      "저장 {}", "存档 {}", "セーブ {}"}},
    {"save.empty",
     {"Empty slot", "Freier Platz", "Espacio vacío", "Emplacement vide", "Slot vuoto", "Espaço vazio", "Пустой слот",
      "빈 슬롯", "空存档位", "空きスロット"}},
    {"load.none",
     {"No saved games yet", "Noch keine Spielstände", "Aún no hay partidas guardadas", "Aucune partie sauvegardée",
      "Nessuna partita salvata", "Nenhum jogo salvo ainda", "Сохранений пока нет", "저장된 게임이 없습니다",
      "还没有存档", "セーブデータがありません"}},

    // Quitting.
    {"quit.title",
     {"Quit to the title screen?", "Zurück zum Titelbildschirm?", "¿Volver a la pantalla de título?",
      "Revenir à l'écran titre ?", "Tornare alla schermata del titolo?", "Voltar à tela de título?",
      "Выйти в главное меню?", "타이틀 화면으로 돌아갈까요?", "返回标题画面？", "タイトル画面に戻りますか？"}},
    {"quitintro.title",
     {"Quit the game?", "Spiel beenden?", "¿Salir del juego?", "Quitter le jeu ?", "Uscire dal gioco?",
      "Sair do jogo?", "Выйти из игры?", "게임을 종료할까요?", "退出游戏？", "ゲームを終了しますか？"}},
    {"quit.yes", {"Yes", "Ja", "Sí", "Oui", "Sì", "Sim", "Да", "예", "是", "はい"}},
    {"quit.no", {"No", "Nein", "No", "Non", "No", "Não", "Нет", "아니요", "否", "いいえ"}},

    // The title screen.
    {"title.newgame",
     {"New game", "Neues Spiel", "Nueva partida", "Nouvelle partie", "Nuova partita", "Novo jogo", "Новая игра",
      "새 게임", "新游戏", "ニューゲーム"}},
    {"title.continue",
     {"Continue", "Fortsetzen", "Continuar", "Continuer", "Continua", "Continuar", "Продолжить", "이어하기",
      "继续游戏", "つづきから"}},
    {"title.credits",
     {"Credits", "Abspann", "Créditos", "Crédits", "Riconoscimenti", "Créditos", "Титры", "크레딧", "制作人员",
      "クレジット"}},
    {"title.achievements",
     {"Achievements", "Erfolge", "Logros", "Succès", "Obiettivi", "Conquistas", "Достижения", "업적", "成就", "実績"}},
    {"loading.text",
     {"Loading…", "Wird geladen …", "Cargando…", "Chargement…", "Caricamento…", "Carregando…", "Загрузка…",
      "불러오는 중…", "正在加载…", "ロード中…"}},

    // The shell's demo room.
    {"shell.talk",
     {"Talk", "Sprechen", "Hablar", "Parler", "Parlare", "Falar", "Говорить", "대화", "交谈", "話す"}},
    {"shell.room",
     {"The captain's cabin", "Die Kapitänskajüte", "El camarote del capitán", "La cabine du capitaine",
      "La cabina del capitano", "A cabine do capitão", "Каюта капитана", "선장실", "船长室", "船長室"}},
    {"shell.hint",
     {"Press Esc for the menu", "Esc drücken für das Menü", "Pulsa Esc para el menú",
      "Appuyez sur Échap pour le menu", "Premi Esc per il menu", "Pressione Esc para o menu",
      "Нажмите Esc, чтобы открыть меню", "메뉴를 열려면 Esc를 누르세요", "按 Esc 键打开菜单",
      "Esc キーでメニューを開く"}},
};

// Each language by its own name, as a language menu lists them.
constexpr std::array<std::string_view, 10> NATIVE_NAMES{"English", "Deutsch", "Español", "Français", "Italiano",
                                                        "Português", "Русский", "한국어", "中文", "日本語"};

std::string Fill(std::string_view text, std::string_view argument) {
  std::string out(text);
  const std::size_t at = out.find("{}");
  if (at != std::string::npos) out.replace(at, 2, argument);
  return out;
}

}  // namespace

const GameTexts::Words* GameTexts::Find(std::string_view key) {
  for (const Entry& entry : TABLE)
    if (entry.key == key) return &entry.words;
  return nullptr;
}

std::string GameTexts::Get(std::string_view key, int language) {
  const Words* words = Find(key);
  if (!words) return std::string(key);
  const int index = language >= 1 && language <= 10 ? language : 1;
  return std::string((*words)[static_cast<std::size_t>(index - 1)]);
}

std::string GameTexts::Format(std::string_view key, int language, std::string_view argument) {
  return Fill(Get(key, language), argument);
}

void GameTexts::Label(MenuElement& element, std::string_view key) {
  element.label = Get(key, 1);
  for (int language = 1; language <= 10; ++language) element.SetLabel(language, Get(key, language));
}

void GameTexts::LabelFormat(MenuElement& element, std::string_view key, std::string_view argument) {
  element.label = Format(key, 1, argument);
  for (int language = 1; language <= 10; ++language) element.SetLabel(language, Format(key, language, argument));
}

void GameTexts::LabelSame(MenuElement& element, const std::string& text) {
  element.label = text;
  for (int language = 1; language <= 10; ++language) element.SetLabel(language, text);
}

std::string GameTexts::NativeLanguageName(int language) {
  if (language < 1 || language > 10) return {};
  return std::string(NATIVE_NAMES[static_cast<std::size_t>(language - 1)]);
}

std::vector<std::string_view> GameTexts::Keys() {
  std::vector<std::string_view> keys;
  for (const Entry& entry : TABLE) keys.push_back(entry.key);
  return keys;
}

}  // namespace quillow
