// Reports sent to a fake Trello through the reporter's form, as a player sends them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/bugreport/PaintOperations.h"
#include "platform/core/FileIO.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/ui/Dropdown.h"
#include "tests/game/bugreport/ReporterFixture.h"

namespace quillow {
namespace {

using testing::ReporterFixture;
using Failure = FakeTrelloServer::Failure;
using Endpoint = FakeTrelloServer::Endpoint;
namespace fs = std::filesystem;

// Fills in and sends reports by clicks and typing, then compares what the server received, what
// the form shows and what lies in the data folder and the outbox. The tests share the fixture's
// server, world and form parts. Saves and planned failures have to be in place before the Send
// they are meant for. Two clocks matter: WaitFor waits for work such as requests to finish, while
// StepSeconds moves the game's frames, whose game time stands still as long as the open form
// pauses the game.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// The unnamed stream is closed at the end of its statement, before the time is set; a later write
// on closing could set the time to now again. Ages whole seconds apart keep the order of the files
// clear on file systems with coarse times.
void WriteAt(const fs::path& path, const std::string& bytes, int secondsAgo) {
  std::ofstream(path, std::ios::binary) << bytes;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

class ReportSendTest : public ReporterFixture {
 protected:
  // Has to run before Send, as the report takes up the newest save. Quillow_3.save must win at 200
  // seconds old, against an older save and against two newer files that are not saves.
  void WriteSaves() {
    WriteAt(Data() / "Quillow_2.save", "save two", 300);
    WriteAt(Data() / "Quillow_3.save", "save three", 200);
    WriteAt(Data() / "Quillow_3.jpg", "a save's picture", 100);  // newer, but not a save
    WriteAt(Data() / "output_log.txt", "log", 10);
  }
  // Picks the type as a player does, by opening the list and clicking the row, whose object is
  // named by index and text, as in "Item 1: Idea". The form has to be open.
  void ChooseReportType(const std::string& text) {
    ClickOn(*parts.reportType.Get());
    for (int i = 0; i < static_cast<int>(parts.reportType->Options().size()); ++i) {
      if (parts.reportType->Options()[i].text != text) continue;
      GameObject* item = world().Find("Item " + std::to_string(i) + ": " + text);
      ASSERT_NE(item, nullptr);
      input.Click(RectTransform::Ensure(*item).ScreenRect().Center());
    }
    // Also catches a text that is not among the options, for which the loop clicks nothing.
    ASSERT_EQ(parts.reportType->SelectedText(), text);
  }
};

// Both settings on the server come before StartReporter, because the lists are made while the
// reporter starts.
TEST_F(ReportSendTest, StartUpMakesTheMissingListsOneAtATimeInOrder) {
  // The first new list answers slowly: a second request sent meanwhile would be answered first.
  server->SetSlowSeconds(0.3);
  server->FailNext(Endpoint::CreateList, Failure::Slow);
  StartReporter(Settings());
  std::vector<std::string> seen;
  // Cuts the query off, so that the order of method and path is compared without the parameters. A
  // target with no '?' is kept whole, since substr takes npos as the rest.
  for (const auto& r : server->Requests()) seen.push_back(r.method + " " + r.target.substr(0, r.target.find('?')));
  const std::string lists = "/1/boards/" + boardId + "/lists";
  // Two POSTs lead to three lists, as one of them was on the board already. The lists are read
  // again after the last POST.
  EXPECT_EQ(seen, (std::vector<std::string>{"GET /1/members/me/boards", "GET " + lists, "POST /1/lists",
                                            "POST /1/lists", "GET " + lists}));
  std::vector<std::string> names;
  for (const auto& l : server->Lists(boardId)) names.push_back(l.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Bug", "Idea", "Crash"}));
  EXPECT_EQ(parts.reportType->Options().size(), 3u);
}

// Follows one report the whole way: the card and its attachments first, then the form's messages
// in game time, then the copies in the data folder.
TEST_F(ReportSendTest, AFullReportArrivesAsACardWithItsAttachmentsInOrderAndLocalCopies) {
  WriteSaves();
  StartReporter(Settings());
  // A line to look for later in the log that is attached.
  world().Log().Info("the door creaks");
  Fill("Ada", "Door stuck", "The door does not open");
  ChooseReportType("Idea");
  TakeScreenshots(3);
  ClickOn(*parts.removeButtons[1].Get());  // slots 0 and 2 filled: sent as 1 and 2
  EXPECT_EQ(parts.slots[1]->GetColor(), UIManager::FREE_SLOT_COLOR);
  // Encoded before Send, so that the expected bytes do not depend on what becomes of the slots
  // afterwards. Comparing bytes works because the same encoder is used with the same quality.
  const std::string jpeg1 = [&] {
    auto b = parts.slots[0]->GetTexture()->EncodeToJPG(75);
    return std::string(b.begin(), b.end());
  }();
  const std::string jpeg2 = [&] {
    auto b = parts.slots[2]->GetTexture()->EncodeToJPG(75);
    return std::string(b.begin(), b.end());
  }();
  Send();
  EXPECT_TRUE(parts.inProgress->ActiveSelf());
  // Four attachments: two screenshots, the log and the save. Waiting for the card alone would look
  // too early, as they are uploaded after it.
  ASSERT_TRUE(WaitFor([&] {
    auto cards = server->Cards();
    return cards.size() == 1 && cards[0].attachments.size() == 4;
  }));

  const auto cards = server->Cards();
  const auto& card = cards[0];
  EXPECT_EQ(card.name, "Door stuck");
  // The comparison runs 18 characters past this text: two line breaks and the 16 characters of
  // "[quillow-report-". The rest of the marker is not compared, apart from its closing bracket.
  const std::string description = "playername: Ada\nBuild version_0.9.3\nThe door does not open";
  // The report's marker follows, by which a resume would find this card again.
  EXPECT_EQ(card.desc.substr(0, description.size() + 18), description + "\n\n[quillow-report-");
  EXPECT_EQ(card.desc.back(), ']');
  EXPECT_EQ(card.pos, "top");
  // The card names its list by id, so the id is looked up by the list's name.
  std::string ideaId;
  for (const auto& l : server->Lists(boardId))
    if (l.name == "Idea") ideaId = l.id;
  EXPECT_EQ(card.idList, ideaId);

  struct Expected {
    const char* name;
    const char* mime;
  };
  // The order counts, as the loop below compares by index. The pictures are numbered by the filled
  // slots, so slot 2 arrives as ScreenShot2.
  const Expected expected[] = {{"ScreenShot1.jpg", "image/jpg"},
                               {"ScreenShot2.jpg", "image/jpg"},
                               {"Simple_Log.txt", "text/plain"},
                               {"Quillow_TrelloBug.save", "application/octet-stream"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(card.attachments[i].name, expected[i].name);
    EXPECT_EQ(card.attachments[i].fileName, expected[i].name);
    EXPECT_EQ(card.attachments[i].mimeType, expected[i].mime);
    EXPECT_EQ(card.attachments[i].fileMimeType, expected[i].mime);
  }
  EXPECT_EQ(card.attachments[0].bytes, jpeg1) << "the slot's picture as a JPEG of quality 75";
  EXPECT_EQ(card.attachments[1].bytes, jpeg2);
  EXPECT_EQ(card.attachments[3].bytes, "save three") << "the newest save, not the newer picture or log";

  const std::string log = card.attachments[2].bytes;
  const auto lines = Lines(log);
  // The twelve lines of the head and at least one logged line; it also keeps the range of twelve
  // below within the vector.
  ASSERT_GE(lines.size(), 13u);
  // The name typed as Ada appears here in small letters.
  const std::vector<std::string> head{"User_ada",
                                      "Build version_0.9.3",
                                      "",
                                      "Test Phone 7",
                                      "TestOS 3",
                                      "TestCPU",
                                      "TestGPU",
                                      "TestGL 2",
                                      "Vram: 512 MB",
                                      "SystemRam: 4096 MB",
                                      "------------------",
                                      "--"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), head);
  EXPECT_NE(log.find("\nthe door creaks\n"), std::string::npos);
  // Checked on the raw text, because Lines gives the same result with and without a final line
  // break.
  EXPECT_EQ(log.back(), '\n');
  EXPECT_TRUE(world().Log().Contains("fullFilenameLastSave: " + (Data() / "Quillow_3.save").string()));

  // The 1 s before the success panel is game time: nothing while the form keeps the game paused.
  // The server holds the last attachment a moment before its reply reaches the game: wait for the
  // report to be done with, not only for what the server saw.
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty() && world().Clock().TimeScale() == 0; }));
  // The outbox's file work runs on worker threads: give it real time to finish while paused.
  host().StepUntilRealTime([] { return false; }, 0.3);
  // Longer than the one second the panel waits, so a delay counted in real time or in frames would
  // show here.
  StepSeconds(2);
  EXPECT_FALSE(parts.success->ActiveSelf());
  EXPECT_EQ(parts.title->GetText(), "Door stuck");
  CloseForm();
  // Just past the one second, now that the closed form lets game time run; the 2.05 s below end
  // the panel's two seconds in the same way.
  StepSeconds(1.05);
  EXPECT_TRUE(parts.success->ActiveSelf());
  EXPECT_FALSE(parts.inProgress->ActiveSelf());
  EXPECT_EQ(parts.playerName->GetText(), "Ada") << "the name stays";
  EXPECT_EQ(parts.title->GetText(), "");
  EXPECT_EQ(parts.description->GetText(), "");
  StepSeconds(2.05);
  EXPECT_FALSE(parts.success->ActiveSelf());

  const auto folders = ReportFolders("Door stuck");
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].filename().string().size(), std::string("Door stuck").size() + 8) << "title + MMddhhmm";
  // Both pictures are stored under this one name, so the second is the one that remains, while the
  // card has both.
  EXPECT_EQ(ReadWholeFile(folders[0] / "scrnShot.jpg"), jpeg2) << "the last screenshot";
  // The local text is the description without the marker that the card carries.
  EXPECT_EQ(ReadWholeFile(folders[0] / "Description.txt"), description);
  EXPECT_EQ(ReadWholeFile(folders[0] / "SimpleLog.txt"), log);
  EXPECT_EQ(ReadWholeFile(folders[0] / "Quillow_TrelloBug.save"), "save three");
  EXPECT_TRUE(parts.reporter->Outbox().Pending().empty());
}

// The screenshots go to the worker that encodes them without a copy of their pixels: what is sent
// is the picture as it stood when Send was pressed, the drawing merged into it, even when the
// painter merges again into the same screenshot while the report is on its way.
TEST_F(ReportSendTest, AScreenshotIsSentAsItStoodAtTheSendWithItsDrawingAndWhateverIsPaintedAfter) {
  // No save is written here, so the report consists of the picture and the log.
  StartReporter(Settings());
  Fill("Ada", "Paint", "A stroke on the picture");
  TakeScreenshots(1);
  Texture& shot = *parts.slots[0]->GetTexture();
  // A drawing of half the screenshot's size, merged at a scale of 2. The line at x 10 to 59, y 20
  // becomes x 20 to 119, y 40 and 41 in the screenshot, so the pixel (60, 41) checked below comes
  // from (30, 20).
  const auto drawingOf = [&](Color32 colour) {
    Texture drawing(shot.Width() / 2, shot.Height() / 2, false, true);
    for (int x = 10; x < 60; ++x) drawing.SetPixel(x, 20, colour);
    drawing.Apply(false);
    return drawing;
  };
  constexpr Color32 RED{255, 0, 0, 255}, BLUE{0, 0, 255, 255};
  PaintOperations::MergeTextures(shot, drawingOf(RED), 2);
  // The same address means that both views share one block of pixels. That makes the case worth
  // testing: a later merge must not write into pixels the encoder is still reading.
  EXPECT_EQ(shot.Pixels().data(), shot.UploadedPixels().data()) << "the merged screenshot is kept twice";
  // Taken after the red merge and before Send, this is the state that has to arrive.
  const std::vector<std::uint8_t> atSend = shot.EncodeToJPG(75);
  Send();
  // Covers the same pixels in blue with no wait after Send, so a report that read the slot late
  // would carry blue.
  PaintOperations::MergeTextures(shot, drawingOf(BLUE), 2);  // painted again at once
  ASSERT_TRUE(WaitFor([&] {
    auto cards = server->Cards();
    return cards.size() == 1 && cards[0].attachments.size() == 2;  // the picture and the log
  }));
  const std::string sent = server->Cards()[0].attachments[0].bytes;
  EXPECT_EQ(sent, std::string(atSend.begin(), atSend.end())) << "not the picture of the moment of the send";
  const DecodedImage image =
      ImageCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(sent.data()), sent.size()), 16384);
  ASSERT_TRUE(image.Ok()) << image.error;
  EXPECT_EQ(image.width, world().Screen().Width());
  EXPECT_EQ(image.height, world().Screen().Height());
  // Row 41, column 60 in a flat array of rows. The cast comes first so that the product is worked
  // out in size_t.
  const Color32 stroke = image.pixels[static_cast<std::size_t>(41) * image.width + 60];
  // JPEG changes colours slightly, so the red is checked by limits; the slot's own texture below
  // is compared exactly.
  EXPECT_GT(stroke.r, 200) << "the drawing merged";
  EXPECT_LT(stroke.b, 60);
  EXPECT_EQ(shot.GetPixel(60, 41), BLUE) << "the later merge reached the slot's picture";
  // Lets the report finish before the fixture is taken down.
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty(); }));
}

// The title holds nine characters that are not allowed in file names, and each becomes an
// underscore in the folder's name.
TEST_F(ReportSendTest, WithoutScreenshotsOrSavesOnlyTheLogGoesAndAForbiddenTitleStaysInTheDataFolder) {
  StartReporter(Settings());
  const std::string title = "/\\:*?\"<>|";
  Fill("Ada", title, "Odd title");
  Send();
  // The outbox is empty before the report enters it as well, so the card has to be there too
  // before this counts as done.
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty() && !server->Cards().empty(); }));
  ASSERT_EQ(server->Cards()[0].attachments.size(), 1u);
  EXPECT_EQ(server->Cards()[0].name, title) << "the card keeps the title as typed";
  EXPECT_EQ(server->Cards()[0].attachments[0].name, "Simple_Log.txt");
  const auto folders = ReportFolders("_________");
  ASSERT_EQ(folders.size(), 1u);
  // The slash and backslash in the title must not open a subfolder or lead out of the data folder.
  EXPECT_EQ(folders[0].parent_path(), Data());
  EXPECT_TRUE(fs::exists(folders[0] / "SimpleLog.txt"));
  EXPECT_FALSE(fs::exists(folders[0] / "Description.txt"));
  EXPECT_TRUE(parts.reporter->Outbox().Pending().empty());
}

TEST_F(ReportSendTest, AnEmptyFieldShowsTheFillInMessageForTwoGameSecondsAndSendsNothing) {
  StartReporter(Settings());
  // Start-up sends requests of its own, so they are counted before the form is used and compared
  // at the end.
  const auto before = server->Requests().size();
  Fill("Ada", "", "No title");
  Send();
  EXPECT_TRUE(parts.fillInForm->ActiveSelf());
  StepSeconds(3);
  EXPECT_TRUE(parts.fillInForm->ActiveSelf()) << "paused by the open form: game time stands still";
  CloseForm();
  // 1.9 s and then 0.2 s stand on either side of the two seconds: shown at 1.9, gone at 2.1. The
  // three seconds stepped while paused must not have counted.
  StepSeconds(1.9);
  EXPECT_TRUE(parts.fillInForm->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(parts.fillInForm->ActiveSelf());
  EXPECT_EQ(server->Requests().size(), before);
}

// Each of the three required fields, left empty on its own, shows the fill-in message and sends
// nothing; with all three filled the report goes.
TEST_F(ReportSendTest, EachEmptyRequiredFieldOnItsOwnShowsTheFillInMessage) {
  struct Case {
    const char* what;
    const char* name;
    const char* title;
    const char* description;
  };
  // One field is empty per case, so a check that forgot one of the three would let exactly that
  // case through.
  const Case cases[] = {
      {"no player name", "", "A title", "A description"},
      {"no title", "Ada", "", "A description"},
      {"no description", "Ada", "A title", ""},
  };
  StartReporter(Settings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = server->Requests().size();
    OpenForm();
    // Cleared first, because the cases share one world and text left from the case before could
    // fill the field that is meant to be empty.
    for (InputField* field : {parts.playerName.Get(), parts.title.Get(), parts.description.Get()}) field->SetText("");
    Fill(c.name, c.title, c.description);
    Send();
    EXPECT_TRUE(parts.fillInForm->ActiveSelf());
    CloseForm();
    // The message has to be gone before the next case, which could otherwise pass on the sight of
    // the old one.
    StepSeconds(2.1);
    EXPECT_FALSE(parts.fillInForm->ActiveSelf());
    EXPECT_EQ(server->Requests().size(), before) << "nothing sent";
    EXPECT_TRUE(parts.reporter->Outbox().Pending().empty());
  }
  OpenForm();
  // The same clearing before the complete report, so its title is exactly "A title" and nothing
  // before it.
  for (InputField* field : {parts.playerName.Get(), parts.title.Get(), parts.description.Get()}) field->SetText("");
  Fill("Ada", "A title", "A description");
  Send();
  EXPECT_FALSE(parts.fillInForm->ActiveSelf());
  ASSERT_TRUE(WaitFor([&] { return !server->Cards().empty(); })) << "filled in, it goes";
  EXPECT_EQ(server->Cards()[0].name, "A title");
}

TEST_F(ReportSendTest, AFailureAtAnyStepSendsNothingLaterAndTheReportIsResumedOnTheSameCard) {
  // skip is the number of requests to that endpoint that go through before the failure. cardMade
  // and attachedBeforeFailure say what the server must hold at that point.
  struct Case {
    const char* what;
    Endpoint endpoint;
    int skip;
    Failure failure;
    std::size_t attachedBeforeFailure;
    bool cardMade;
  };
  // The uploads go screenshot, log, save. With skip 2 the first two arrive and the save fails, so
  // two attachments are expected; a failure at the card leaves neither card nor attachments.
  const Case cases[] = {
      {"the card: a server error", Endpoint::CreateCard, 0, Failure::ServerError, 0, false},
      {"the card: a malformed reply", Endpoint::CreateCard, 0, Failure::MalformedJson, 0, false},
      {"the screenshot: refused as invalid", Endpoint::Attachment, 0, Failure::ClientError, 0, true},
      {"the short log: a server error", Endpoint::Attachment, 1, Failure::ServerError, 1, true},
      {"the save: too slow for the time limit", Endpoint::Attachment, 2, Failure::Slow, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The world ends before its data folder is deleted, so nothing of it still works on the files.
    // Folder, world and server are all new for each case, which lets the counts below start from
    // nothing.
    EndWorld();
    fs::remove_all(Data());
    fs::create_directories(Data());
    NewWorld();
    ResetServer();
    WriteSaves();
    BugReporterSettings settings = Settings();
    // The uploads that go through must fit the limit on a loaded machine; the slow one is held
    // far beyond it (the server lets go when it stops).
    settings.timeouts.uploadMs = 1500;
    // Thirty seconds against a limit of 1.5 s: the slow upload runs into the limit however loaded
    // the machine is.
    server->SetSlowSeconds(30);
    StartReporter(settings);
    server->FailNext(c.endpoint, c.failure, c.skip);
    Fill("Ada", "Lamp flickers", "It flickers");
    TakeScreenshots(1);
    Send();
    ASSERT_TRUE(WaitForSendToEnd());
    EXPECT_TRUE(parts.failure->ActiveSelf()) << "the failure panel instead of one that never ends";
    EXPECT_EQ(parts.title->GetText(), "Lamp flickers") << "the form is kept";
    auto cards = server->Cards();
    // Exactly one card or none: a failure must not lead to a second card at once.
    ASSERT_EQ(cards.size(), c.cardMade ? 1u : 0u);
    if (c.cardMade) {
      EXPECT_EQ(cards[0].attachments.size(), c.attachedBeforeFailure) << "nothing after the failed step";
    }
    ASSERT_EQ(parts.reporter->Outbox().Pending().size(), 1u);
    EXPECT_TRUE(world().Log().Contains("Could not upload")) << "the error reaches the log";

    // The game starts again: the reporter picks the report up where it stopped.
    NewWorld();
    // The data folder and the server are kept this time, so the waiting report and the half-filled
    // card are both still there. The planned failure was used up by the first attempt.
    StartReporter(settings);
    ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty(); }));
    cards = server->Cards();
    ASSERT_EQ(cards.size(), 1u) << "the same card, not a second one";
    std::vector<std::string> names;
    for (const auto& a : cards[0].attachments) names.push_back(a.name);
    // A list without repeats shows that the parts which had arrived are not uploaded again: after
    // a failure at the log, the screenshot must still be there once.
    EXPECT_EQ(names, (std::vector<std::string>{"ScreenShot1.jpg", "Simple_Log.txt", "Quillow_TrelloBug.save"}));
    EXPECT_EQ(cards[0].attachments[2].bytes, "save three");
    // The resumed report makes no second folder of local copies.
    EXPECT_EQ(ReportFolders("Lamp flickers").size(), 1u);
  }
}

// A failed connection at start-up must not be final: the next Send connects again and also takes
// along the report that is waiting.
TEST_F(ReportSendTest, SendingAgainResumesTheReportThatFailedAndAFailedStartUpIsTriedAgain) {
  server->Stop();  // refused
  StartReporter(Settings(), false);
  ASSERT_TRUE(WaitFor([&] { return world().Log().Contains("Connection to the Trello servers was not possible: "); }));
  Fill("Ada", "First", "Sent while offline");
  Send();
  ASSERT_TRUE(WaitForSendToEnd());
  EXPECT_TRUE(parts.failure->ActiveSelf());
  ASSERT_EQ(parts.reporter->Outbox().Pending().size(), 1u);

  // Back online (at another address, which the reporter is told).
  server = std::make_unique<FakeTrelloServer>(KEY, TOKEN);
  ASSERT_TRUE(server->Start());
  // The new server starts without boards, so the board is made again before the reporter connects.
  boardId = server->AddBoard("Quillow Bugs");
  BugReporterSettings settings = Settings();
  // Settings() is read after the new server has started and so holds its address. Resetting the
  // client as well drops the one made for the old address.
  parts.reporter->trelloUrl = settings.trelloUrl;
  parts.reporter->trello.reset();
  // The failure kept the form, so this adds to the title and gives "First again", a different
  // report from the waiting "First".
  Type(*parts.title.Get(), " again");
  Send();
  // Two cards are needed: the outbox alone could look empty before the new report is in it.
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty() && server->Cards().size() == 2; }))
      << ::testing::PrintToString(world().Log().Messages());
  std::vector<std::string> titles;
  for (const auto& c : server->Cards()) titles.push_back(c.name);
  EXPECT_EQ(titles, (std::vector<std::string>{"First", "First again"})) << "both on top of the list, newest first";
}

// Takes the key and token through a refused upload, a resume and a failed connection, then
// searches what was sent and what was logged for them.
TEST_F(ReportSendTest, KeyAndTokenAppearOnlyInTheAuthorizationHeader) {
  WriteSaves();
  StartReporter(Settings());
  Fill("Ada", "Secrets", "Nothing to see");
  TakeScreenshots(1);
  // Lets the screenshot through and refuses the log as unauthorized, so an error about the login
  // itself gets its chance to be logged.
  server->FailNext(Endpoint::Attachment, Failure::Unauthorized, 1);
  Send();
  ASSERT_TRUE(WaitForSendToEnd());
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty() || parts.failure->ActiveSelf(); }));
  Send();  // resumes and finishes
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty(); }));
  // An address that itself holds the token: the error text names the address.
  parts.reporter->trelloUrl = "http://127.0.0.1:1/" + std::string(TOKEN) + "/1";
  // The next Send has to build a client with the new address; with the old one the error that
  // names the token would not come about.
  parts.reporter->trello.reset();
  parts.reporter->trelloTimeouts = Settings().timeouts;
  // Changes the title, so that this is a new report and not the one just finished.
  Type(*parts.title.Get(), "x");
  Send();
  ASSERT_TRUE(WaitForSendToEnd());

  for (const auto& r : server->Requests()) {
    // Compared as a whole: the header must hold both values in this form on every request,
    // including those of start-up.
    EXPECT_EQ(r.authorization, std::string("OAuth oauth_consumer_key=\"") + KEY + "\", oauth_token=\"" + TOKEN + "\"");
    for (const std::string* text : {&r.target, &r.body})
      for (const char* secret : {KEY, TOKEN}) EXPECT_EQ(text->find(secret), std::string::npos) << *text;
    // The parsed fields are searched besides the raw body, where a value could stand in an encoded
    // form.
    for (const auto& [name, value] : r.fields)
      for (const char* secret : {KEY, TOKEN}) EXPECT_EQ(value.find(secret), std::string::npos) << name;
  }
  for (const auto& card : server->Cards())
    for (const auto& a : card.attachments)
      for (const char* secret : {KEY, TOKEN}) EXPECT_EQ(a.bytes.find(secret), std::string::npos) << a.name;
  // Shows that the connection error was really logged; without it the search of the log would pass
  // for want of anything to find.
  bool sawError = false;
  for (const auto& line : world().Log().Messages()) {
    sawError = sawError || line.find("Connection to the Trello servers was not possible") != std::string::npos;
    for (const char* secret : {KEY, TOKEN}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  EXPECT_TRUE(sawError);
  // The reporter keeps these lines apart from the world's log, so they are searched as well.
  for (const auto& line : parts.reporter->conditions)
    for (const char* secret : {KEY, TOKEN}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace quillow
