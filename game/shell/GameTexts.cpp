/*
 * Turns a text key and a language number into the words shown by menus and canvas texts. A
 * constant table holds ten translations per key: Find scans it, Get picks one language and falls
 * back rather than failing, and Fill puts values into placeholders. The labelling methods and
 * Follow hand over all ten results at once, so none of them has to know the active language. The
 * shared data never changes, so calls need no set-up and no fixed order. Language numbers start at
 * 1 and array positions at 0, so each access by language subtracts one.
 */
#include "game/shell/GameTexts.h"

#include "game/shell/TranslateItem.h"
#include "platform/core/GameObject.h"
#include "platform/framework/MenuElement.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {

// One row of the table. Key and words are views of string literals, which live as long as the
// program, so a row owns no memory, the table can be constexpr, and views or pointers handed out
// from it stay valid. A row built from temporary strings would break that.
struct Entry {
  // Compared character by character, so upper and lower case differ. The compiler accepts two rows
  // with the same key; Find stops at the first, and the words of the later row would never be
  // shown.
  std::string_view key;
  // The position is the only link to a language: position 0 is language 1, position 8 is language
  // 9. A row with nine texts still compiles, because the last element becomes an empty view, and a
  // text left out in the middle moves each later one to the wrong language. Where a text has
  // several placeholders, all ten translations must keep them in the same order, since Fill
  // assigns values by position.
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
    {"menu.load",
     {"Load", "Laden", "Cargar", "Charger", "Carica", "Carregar", "Загрузить", "불러오기", "读取", "ロード"}},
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
    {"save.overwrite",
     {"Overwrite this save?", "Diesen Spielstand überschreiben?", "¿Sobrescribir esta partida?",
      "Écraser cette sauvegarde ?", "Sovrascrivere questo salvataggio?", "Substituir este jogo salvo?",
      "Перезаписать это сохранение?", "이 저장을 덮어쓸까요?", "覆盖此存档？", "このセーブを上書きしますか？"}},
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
     {"Quit the game?", "Spiel beenden?", "¿Salir del juego?", "Quitter le jeu ?", "Uscire dal gioco?", "Sair do jogo?",
      "Выйти из игры?", "게임을 종료할까요?", "退出游戏？", "ゲームを終了しますか？"}},
    {"quit.yes", {"Yes", "Ja", "Sí", "Oui", "Sì", "Sim", "Да", "예", "是", "はい"}},
    {"quit.no", {"No", "Nein", "No", "Non", "No", "Não", "Нет", "아니요", "否", "いいえ"}},

    // The title screen.
    {"title.newgame",
     {"New game", "Neues Spiel", "Nueva partida", "Nouvelle partie", "Nuova partita", "Novo jogo", "Новая игра",
      "새 게임", "新游戏", "ニューゲーム"}},
    {"title.continue",
     {"Continue", "Fortsetzen", "Continuar", "Continuer", "Continua", "Continuar", "Продолжить", "이어하기", "继续游戏",
      "つづきから"}},
    {"title.credits",
     {"Credits", "Abspann", "Créditos", "Crédits", "Riconoscimenti", "Créditos", "Титры", "크레딧", "制作人员",
      "クレジット"}},
    {"title.achievements",
     {"Achievements", "Erfolge", "Logros", "Succès", "Obiettivi", "Conquistas", "Достижения", "업적", "成就", "実績"}},
    {"title.subtitle",
     {"A journey through the house", "Eine Reise durch das Haus", "Un viaje por la casa",
      "Un voyage à travers la maison", "Un viaggio attraverso la casa", "Uma viagem pela casa", "Путешествие по дому",
      "집 안을 누비는 여행", "穿越房屋之旅", "屋敷をめぐる旅"}},
    {"achievements.hint",
     {"Solve the puzzles, then look at what they unlocked.",
      "Löse die Rätsel und sieh dann nach, was sie freigeschaltet haben.",
      "Resuelve los puzles y mira después lo que has desbloqueado.",
      "Résous les énigmes, puis regarde ce qu'elles ont débloqué.",
      "Risolvi gli enigmi, poi guarda cosa hanno sbloccato.",
      "Resolva os quebra-cabeças e veja o que eles desbloquearam.",
      "Решите головоломки, а потом посмотрите, что они открыли.", "퍼즐을 풀고 무엇이 열렸는지 확인해 보세요.",
      "解开谜题，然后看看解锁了什么。", "パズルを解いて、何が解除されたか見てみよう。"}},
    {"loading.text",
     {"Loading…", "Wird geladen …", "Cargando…", "Chargement…", "Caricamento…", "Carregando…", "Загрузка…",
      "불러오는 중…", "正在加载…", "ロード中…"}},

    // The puzzle menus: the shield harmonica's buttons, the greenhouse hints, the signal sync.
    {"harmonica.quantum",
     {"Quantum", "Quanten", "Cuántico", "Quantique", "Quantico", "Quântico", "Квант", "양자", "量子", "量子"}},
    {"harmonica.attack",
     {"Attack", "Angriff", "Ataque", "Attaque", "Attacco", "Ataque", "Атака", "공격", "攻击", "攻撃"}},
    {"harmonica.protect",
     {"Protect", "Schutz", "Proteger", "Protéger", "Proteggi", "Proteger", "Защита", "방어", "防护", "防御"}},
    {"greenhouse.open",
     {"Open the hatch with the lever", "Die Luke mit dem Hebel öffnen", "Abre la escotilla con la palanca",
      "Ouvrez la trappe avec le levier", "Apri il portello con la leva", "Abra a escotilha com a alavanca",
      "Откройте люк рычагом", "레버로 해치를 여세요", "用拉杆打开舱门", "レバーでハッチを開けよう"}},
    {"greenhouse.move",
     {"Move the pots onto the shelf", "Die Töpfe aufs Regal stellen", "Pon las macetas en la estantería",
      "Posez les pots sur l'étagère", "Metti i vasi sullo scaffale", "Coloque os vasos na prateleira",
      "Поставьте горшки на полку", "화분을 선반 위로 옮기세요", "把花盆移到架子上", "鉢を棚に移そう"}},
    {"signal.sync",
     {"Signal in sync", "Signal synchron", "Señal sincronizada", "Signal synchronisé", "Segnale sincronizzato",
      "Sinal sincronizado", "Сигнал синхронизирован", "신호 동기화됨", "信号已同步", "信号同期完了"}},
    {"controls.nextlanguage",
     {"Next language", "Nächste Sprache", "Siguiente idioma", "Langue suivante", "Lingua successiva", "Próximo idioma",
      "Следующий язык", "다음 언어", "下一种语言", "次の言語"}},
    {"controls.harmonica",
     {"Shield harmonica", "Schildharmonika", "Armónica de escudo", "Harmonica du bouclier", "Armonica dello scudo",
      "Harmônica do escudo", "Гармоника щита", "방패 하모니카", "护盾口琴", "シールドハーモニカ"}},
    {"controls.openhint",
     {"Open hint", "Hinweis: Öffnen", "Pista: abrir", "Indice : ouvrir", "Suggerimento: apri", "Dica: abrir",
      "Подсказка: открыть", "힌트: 열기", "提示：打开", "ヒント：開ける"}},
    {"controls.movehint",
     {"Move hint", "Hinweis: Bewegen", "Pista: mover", "Indice : déplacer", "Suggerimento: sposta", "Dica: mover",
      "Подсказка: переставить", "힌트: 옮기기", "提示：移动", "ヒント：動かす"}},
    {"controls.sync",
     {"Signal sync", "Signalabgleich", "Sincronizar señal", "Synchro du signal", "Sincronia segnale",
      "Sincronizar sinal", "Синхронизация сигнала", "신호 동기화", "信号同步", "信号同期"}},

    // The bug reporter.
    {"bug.report",
     {"Report a bug", "Fehler melden", "Informar de un error", "Signaler un bug", "Segnala un bug", "Relatar um erro",
      "Сообщить об ошибке", "버그 신고", "报告错误", "バグを報告"}},
    {"bug.name",
     {"Your name", "Dein Name", "Tu nombre", "Ton nom", "Il tuo nome", "Seu nome", "Ваше имя", "이름", "你的名字",
      "お名前"}},
    {"bug.title", {"Title", "Titel", "Título", "Titre", "Titolo", "Título", "Заголовок", "제목", "标题", "タイトル"}},
    {"bug.what",
     {"What happened?", "Was ist passiert?", "¿Qué ha pasado?", "Que s'est-il passé ?", "Cos'è successo?",
      "O que aconteceu?", "Что случилось?", "무슨 일이 있었나요?", "发生了什么？", "何が起きましたか？"}},
    {"bug.screenshot",
     {"Screenshot", "Bildschirmfoto", "Captura", "Capture d'écran", "Schermata", "Captura de tela", "Снимок экрана",
      "스크린샷", "截图", "スクリーンショット"}},
    {"bug.paint",
     {"Paint", "Malen", "Pintar", "Dessiner", "Disegna", "Desenhar", "Рисовать", "그리기", "绘制", "描く"}},
    {"bug.remove",
     {"Remove", "Entfernen", "Quitar", "Retirer", "Rimuovi", "Remover", "Удалить", "삭제", "移除", "削除"}},
    {"bug.send", {"Send", "Senden", "Enviar", "Envoyer", "Invia", "Enviar", "Отправить", "보내기", "发送", "送信"}},
    {"bug.sending",
     {"Sending the report...", "Bericht wird gesendet …", "Enviando el informe...", "Envoi du rapport...",
      "Invio della segnalazione...", "Enviando o relatório...", "Отправка отчёта...", "보고서를 보내는 중...",
      "正在发送报告……", "レポートを送信中..."}},
    {"bug.sent",
     {"Thank you! The report has been sent.", "Danke! Der Bericht wurde gesendet.",
      "¡Gracias! El informe se ha enviado.", "Merci ! Le rapport a été envoyé.",
      "Grazie! La segnalazione è stata inviata.", "Obrigado! O relatório foi enviado.", "Спасибо! Отчёт отправлен.",
      "감사합니다! 보고서를 보냈습니다.", "谢谢！报告已发送。", "ありがとうございます！レポートを送信しました。"}},
    {"bug.fill",
     {"Please give your name, a title and a description.",
      "Bitte gib deinen Namen, einen Titel und eine Beschreibung an.", "Indica tu nombre, un título y una descripción.",
      "Indique ton nom, un titre et une description.", "Inserisci il tuo nome, un titolo e una descrizione.",
      "Informe seu nome, um título e uma descrição.", "Укажите имя, заголовок и описание.",
      "이름, 제목, 설명을 입력해 주세요.", "请填写你的名字、标题和描述。",
      "お名前、タイトル、説明を入力してください。"}},
    {"bug.failed",
     {"The report could not be sent. It will be sent later.",
      "Der Bericht konnte nicht gesendet werden. Er wird später gesendet.",
      "No se pudo enviar el informe. Se enviará más tarde.", "Le rapport n'a pas pu être envoyé. Il le sera plus tard.",
      "Impossibile inviare la segnalazione. Verrà inviata più tardi.",
      "Não foi possível enviar o relatório. Ele será enviado mais tarde.",
      "Не удалось отправить отчёт. Он будет отправлен позже.", "보고서를 보내지 못했습니다. 나중에 다시 보냅니다.",
      "报告未能发送，稍后将再次发送。", "レポートを送信できませんでした。後で送信します。"}},

    // The shell's demo room.
    {"shell.talk", {"Talk", "Sprechen", "Hablar", "Parler", "Parlare", "Falar", "Говорить", "대화", "交谈", "話す"}},
    {"shell.room",
     {"The captain's cabin", "Die Kapitänskajüte", "El camarote del capitán", "La cabine du capitaine",
      "La cabina del capitano", "A cabine do capitão", "Каюта капитана", "선장실", "船长室", "船長室"}},
    {"shell.hint",
     {"Press Esc for the menu", "Esc drücken für das Menü", "Pulsa Esc para el menú", "Appuyez sur Échap pour le menu",
      "Premi Esc per il menu", "Pressione Esc para o menu", "Нажмите Esc, чтобы открыть меню",
      "메뉴를 열려면 Esc를 누르세요", "按 Esc 键打开菜单", "Esc キーでメニューを開く"}},
    {"shell.hud",
     {"music {}   drip {}   autosave: {}", "Musik {}   Tropfen {}   Autospeicherung: {}",
      "música {}   goteo {}   autoguardado: {}", "musique {}   goutte {}   sauvegarde auto : {}",
      "musica {}   goccia {}   salvataggio automatico: {}", "música {}   gota {}   salvamento automático: {}",
      "музыка {}   капли {}   автосохранение: {}", "음악 {}   물방울 {}   자동 저장: {}",
      "音乐 {}   滴水 {}   自动存档：{}", "音楽 {}   しずく {}   オートセーブ：{}"}},
    {"shell.written",
     {"written", "geschrieben", "escrito", "écrite", "scritto", "gravado", "записано", "저장됨", "已写入",
      "書き込み済み"}},
    {"shell.notyet",
     {"not yet", "noch nicht", "todavía no", "pas encore", "non ancora", "ainda não", "ещё нет", "아직", "尚未",
      "まだ"}},
    {"shell.greet",
     {"Ahoy! What brings you to my cabin?", "Ahoi! Was führt dich in meine Kajüte?",
      "¡Ah del barco! ¿Qué te trae a mi camarote?", "Ohé ! Qu'est-ce qui t'amène dans ma cabine ?",
      "Ehilà! Cosa ti porta nella mia cabina?", "Olá, marujo! O que te traz à minha cabine?",
      "Эй! Что привело тебя в мою каюту?", "어이! 내 선실엔 무슨 일로 왔나?", "喂！什么风把你吹到我的船舱来了？",
      "おーい！わしの船室に何の用だ？"}},
    {"shell.ask.save",
     {"Please save the game when we are done.", "Bitte speichere das Spiel, wenn wir fertig sind.",
      "Guarda la partida cuando terminemos, por favor.", "Sauvegarde la partie quand nous aurons fini, s'il te plaît.",
      "Salva la partita quando abbiamo finito, per favore.", "Salve o jogo quando terminarmos, por favor.",
      "Сохрани игру, когда мы закончим.", "이야기가 끝나면 게임을 저장해 주세요.", "我们说完后请保存游戏。",
      "話が終わったらセーブしてください。"}},
    {"shell.ask.music",
     {"What is that music?", "Was ist das für Musik?", "¿Qué música es esa?", "Quelle est cette musique ?",
      "Che musica è questa?", "Que música é essa?", "Что это за музыка?", "저 음악은 뭐죠?", "那是什么音乐？",
      "あの音楽は何ですか？"}},
    {"shell.bye",
     {"Goodbye.", "Auf Wiedersehen.", "Adiós.", "Au revoir.", "Arrivederci.", "Adeus.", "До свидания.",
      "안녕히 계세요.", "再见。", "さようなら。"}},
    {"shell.reply.save",
     {"Aye. I'll write it in the log once we're done talking.",
      "Jawohl. Ich trage es ins Logbuch ein, sobald wir fertig geredet haben.",
      "A la orden. Lo anotaré en el diario en cuanto terminemos de hablar.",
      "À vos ordres. Je l'inscrirai dans le journal de bord dès que nous aurons fini de parler.",
      "Agli ordini. Lo scriverò nel giornale di bordo appena avremo finito di parlare.",
      "Sim, senhor. Vou anotar no diário de bordo assim que terminarmos de conversar.",
      "Есть. Запишу в судовой журнал, как только закончим разговор.", "알겠네. 이야기가 끝나면 항해일지에 적어 두지.",
      "好的。我们说完我就记进航海日志。", "了解だ。話が済んだら航海日誌に書いておこう。"}},
    {"shell.reply.music",
     {"That's the old gramophone. It has played that shanty since we left port.",
      "Das ist das alte Grammofon. Es spielt das Shanty, seit wir ausgelaufen sind.",
      "Es el viejo gramófono. Ha tocado esa saloma desde que zarpamos.",
      "C'est le vieux gramophone. Il joue ce chant de marins depuis que nous avons quitté le port.",
      "È il vecchio grammofono. Suona quella canzone marinaresca da quando abbiamo lasciato il porto.",
      "É o velho gramofone. Toca essa cantiga de marinheiro desde que saímos do porto.",
      "Это старый граммофон. Он играет эту матросскую песню с тех пор, как мы вышли из порта.",
      "오래된 축음기라네. 항구를 떠난 뒤로 줄곧 저 뱃노래를 틀고 있지.",
      "那是台老留声机。自从我们离港，它就一直在放那首船歌。",
      "古い蓄音機さ。港を出てからずっとあの舟歌を流している。"}},
    {"shell.reply.bye",
     {"Fair winds!", "Allzeit gute Fahrt!", "¡Buenos vientos!", "Bon vent !", "Buon vento!", "Bons ventos!",
      "Попутного ветра!", "순풍이 함께하길!", "一路顺风！", "順風を祈る！"}},
    {"device.title",
     {"This device", "Dieses Gerät", "Este dispositivo", "Cet appareil", "Questo dispositivo", "Este dispositivo",
      "Это устройство", "이 기기", "本设备", "このデバイス"}},
    {"device.tablet",
     {"counts as a tablet", "gilt als Tablet", "cuenta como tableta", "compte comme une tablette", "conta come tablet",
      "conta como tablet", "считается планшетом", "태블릿으로 간주", "视为平板电脑", "タブレットとして扱う"}},
    {"device.phone",
     {"counts as a phone", "gilt als Telefon", "cuenta como teléfono", "compte comme un téléphone",
      "conta come telefono", "conta como telefone", "считается телефоном", "휴대폰으로 간주", "视为手机",
      "スマートフォンとして扱う"}},
    {"device.panel",
     {"panel: {} % of the height", "Tafel: {} % der Höhe", "panel: {} % de la altura", "panneau : {} % de la hauteur",
      "pannello: {} % dell'altezza", "painel: {} % da altura", "панель: {} % высоты", "패널: 높이의 {}%",
      "面板：高度的 {}%", "パネル：高さの {}%"}},
    {"device.reduced",
     {"reduced safe area", "verkleinerter sicherer Bereich", "zona segura reducida", "zone sûre réduite",
      "area sicura ridotta", "área segura reduzida", "уменьшенная безопасная зона", "축소된 안전 영역", "安全区域缩小",
      "セーフエリア縮小"}},
    {"device.full",
     {"full safe area", "voller sicherer Bereich", "zona segura completa", "zone sûre complète", "area sicura completa",
      "área segura completa", "полная безопасная зона", "전체 안전 영역", "完整安全区域", "セーフエリア全体"}},
    {"device.strip",
     {"menu strip", "Menüleiste", "barra de menú", "bandeau de menu", "barra del menu", "faixa de menu", "полоса меню",
      "메뉴 띠", "菜单条", "メニューバー"}},
    {"device.ok", {"OK", "OK", "Aceptar", "OK", "OK", "OK", "ОК", "확인", "确定", "OK"}},
    {"credits.story",
     {"Story and puzzles", "Geschichte und Rätsel", "Historia y puzles", "Histoire et énigmes", "Storia ed enigmi",
      "História e quebra-cabeças", "Сюжет и головоломки", "스토리와 퍼즐", "故事与谜题", "ストーリーとパズル"}},
    {"credits.team",
     {"The Quillow team", "Das Quillow-Team", "El equipo de Quillow", "L'équipe Quillow", "Il team di Quillow",
      "A equipe Quillow", "Команда Quillow", "Quillow 팀", "Quillow 团队", "Quillow チーム"}},
    {"credits.engine",
     {"Engine and framework", "Engine und Framework", "Motor y framework", "Moteur et framework", "Motore e framework",
      "Motor e framework", "Движок и фреймворк", "엔진과 프레임워크", "引擎与框架", "エンジンとフレームワーク"}},
    {"credits.alsoteam",
     {"Also the team", "Ebenfalls das Team", "También el equipo", "L'équipe, encore", "Sempre il team",
      "Também a equipe", "Снова команда", "역시 우리 팀", "还是这个团队", "こちらもチーム"}},
    {"credits.fonts",
     {"Fonts", "Schriften", "Fuentes", "Polices", "Caratteri", "Fontes", "Шрифты", "글꼴", "字体", "フォント"}},
    {"credits.thanks",
     {"Thank you for playing", "Danke fürs Spielen", "Gracias por jugar", "Merci d'avoir joué",
      "Grazie per aver giocato", "Obrigado por jogar", "Спасибо за игру", "플레이해 주셔서 감사합니다", "感谢游玩",
      "遊んでくれてありがとう"}},
};

// Each language by its own name, as a language menu lists them.
constexpr std::array<std::string_view, 10> NATIVE_NAMES{"English",   "Deutsch", "Español", "Français", "Italiano",
                                                        "Português", "Русский", "한국어",  "中文",     "日本語"};

// Each "{}" in turn takes the next argument; the ones left over stay as they are.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments) {
  // Works on a copy, because the replacements change the length and the source may be a constant
  // of the table or a caller's temporary string.
  std::string out(text);
  // The search position only moves forward, so one pass handles the placeholders from left to
  // right.
  std::size_t from = 0;
  // With "music {}   drip {}   autosave: {}" and the arguments "50", "30" and "written", the first
  // placeholder is found at 6 and the search goes on from 8. The second is then found at 16, and
  // the result is "music 50   drip 30   autosave: written".
  for (std::string_view argument : arguments) {
    const std::size_t at = out.find("{}", from);
    // Reached when there are more arguments than placeholders. The surplus is dropped without an
    // error, so a text without any placeholder comes back unchanged.
    if (at == std::string::npos) break;
    // The 2 is the length of "{}"; the argument may be shorter or longer. The replacement can move
    // the string's memory, which does no harm here because the loop keeps positions, not iterators
    // or pointers.
    out.replace(at, 2, argument);
    // Steps over the inserted text, so an argument that itself contains "{}" is shown as it is and
    // does not swallow the next argument. An empty argument leaves the search at the same
    // position, which is right because the placeholder there is already gone.
    from = at + argument.size();
  }
  return out;
}

}  // namespace

// Scans the rows from the top, so the cost grows with the table. The pointer leads into the table
// itself: it must not be freed, and code that needs the same key often can keep it instead of
// searching again.
const GameTexts::Words* GameTexts::Find(std::string_view key) {
  for (const Entry& entry : TABLE)
    if (entry.key == key) return &entry.words;
  // Null is the only sign of an unknown key. Get turns it into a visible text; code that calls
  // Find directly has to test for it before reading the words.
  return nullptr;
}

// Copies the words into a string of its own, so the result can be kept or changed without touching
// the table. The other methods that use keys get their words through here and share its two
// fallbacks.
std::string GameTexts::Get(std::string_view key, int language) {
  const Words* words = Find(key);
  // Tested before the language is looked at, so an unknown key gives the same result in all
  // languages. Without this test the access below would go through a null pointer.
  if (!words) return std::string(key);
  // Every number out of range becomes English, not the nearest valid language: 0, -3 and 11 all
  // give 1, so 11 does not turn into 10.
  const int index = language >= 1 && language <= 10 ? language : 1;
  // For "menu.quit", language 3 reads position 2 and gives "Salir", while language 0 was turned
  // into 1 above and reads position 0, "Quit". The range check has to come first: 0 - 1 converted
  // to an unsigned size would be a huge position far outside the array.
  return std::string((*words)[static_cast<std::size_t>(index - 1)]);
}

// For texts with a single value: "save.slot" in language 2 with "3" gives "Spielstand 3". In a
// text with several placeholders only the first is filled, and the rest stay visible as "{}".
std::string GameTexts::Format(std::string_view key, int language, std::string_view argument) {
  // The braces make a list of one, so both overloads follow the same rules in Fill. The string
  // from Get is a temporary that lives until the end of this statement, by which time Fill has
  // made its copy.
  return Fill(Get(key, language), {argument});
}

// The values go in as given and are not translated. A value that is itself a word, such as the
// text of "shell.written", has to be fetched with Get in the same language first, or the line will
// mix two languages.
std::string GameTexts::Format(std::string_view key, int language, std::initializer_list<std::string_view> arguments) {
  // An unknown key comes back from Get as the key and passes through Fill as well. Unless the key
  // contains "{}", the values do not appear in the result at all.
  return Fill(Get(key, language), arguments);
}

// Looks the key up once for the plain label and once per language. That suits building a menu, but
// is more work than a call in every frame should do. An unknown key puts the key itself on the
// element in all languages.
void GameTexts::Label(MenuElement& element, std::string_view key) {
  element.label = Get(key, 1);
  // Starts at 1 because 0 stands for no chosen language and has no words of its own. English is
  // written here too, so it ends up both in the plain label and under its own number.
  for (int language = 1; language <= 10; ++language) element.SetLabel(language, Get(key, language));
}

// The argument is worked into the texts at the time of the call. When the value changes, for
// example another percentage, this has to be called again; a change of language alone needs no new
// call.
void GameTexts::LabelFormat(MenuElement& element, std::string_view key, std::string_view argument) {
  element.label = Format(key, 1, argument);
  // Each language is filled separately because the placeholder does not sit at the same place in
  // all of them. "device.panel" with "40" gives "panel: 40 % of the height" in English and "패널:
  // 높이의 40%" in Korean.
  for (int language = 1; language <= 10; ++language) element.SetLabel(language, Format(key, language, argument));
}

// Uses neither the table nor Fill, so a text that looks like a key, or that contains "{}", is
// shown exactly as passed.
void GameTexts::LabelSame(MenuElement& element, const std::string& text) {
  element.label = text;
  // Sets all ten languages and not just the plain label, so an element that was given translated
  // words earlier does not go back to them when the language is switched.
  for (int language = 1; language <= 10; ++language) element.SetLabel(language, text);
}

// Can be called again on the same text with another key: the existing TranslateItem gets the new
// words, and no second one is added.
void GameTexts::Follow(Text& text, std::string_view key) {
  // Shows the English words whichever language is active; the other nine are only stored in the
  // item further down.
  text.SetText(Get(key, 1));
  GameObject& object = text.GetGameObject();
  TranslateItem* item = object.GetComponent<TranslateItem>();
  // Reuses the object's item when there is one. Adding another on each call would leave several
  // items on one object, each holding different words.
  if (!item) item = &object.AddComponent<TranslateItem>();
  // Set on a reused item as well. There is one item per object, so if an object holds more than
  // one Text, the item belongs to the one passed last.
  item->textObject = &text;
  // Lists the item's separate members in language order, so that a loop can fill them. The order
  // must match that of the words in the table. All ten have the same type, so two swapped members
  // would compile and show, say, Korean words to a player who chose Chinese.
  std::string* fields[10] = {&item->EnglishText, &item->GermanText,     &item->SpanishText, &item->FrenchText,
                             &item->ItalianText, &item->PortugueseText, &item->RussianText, &item->KoreanText,
                             &item->ChineseText, &item->JapaneseText};
  // For "menu.resume", language 4 writes "Reprendre" through position 3, which is FrenchText. An
  // unknown key puts the key into all ten members.
  for (int language = 1; language <= 10; ++language) *fields[language - 1] = Get(key, language);
}

// The name does not depend on the active language, so players can find their own language even
// when the menu is in one they cannot read.
std::string GameTexts::NativeLanguageName(int language) {
  // Unlike Get, this does not fall back to English: a number out of range would otherwise pass for
  // a second English entry. The check also keeps the position below inside the array.
  if (language < 1 || language > 10) return {};
  // Number 9 reads position 8 and gives "中文". The names therefore have to stay in the same order
  // as the words of a table row.
  return std::string(NATIVE_NAMES[static_cast<std::size_t>(language - 1)]);
}

// Builds a new list on each call, which the caller may sort or change freely. The views in it
// point at the table's literals and stay valid after the list is gone.
std::vector<std::string_view> GameTexts::Keys() {
  std::vector<std::string_view> keys;
  // Takes each row as it is, without looking for repeats, so a key entered twice appears twice in
  // the list.
  for (const Entry& entry : TABLE) keys.push_back(entry.key);
  return keys;
}

}  // namespace quillow
