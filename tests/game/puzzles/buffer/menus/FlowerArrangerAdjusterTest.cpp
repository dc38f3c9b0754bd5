/*
 * Checks which pictures an adjuster puts on the elements of the "ShieldHarmonica" menu when that
 * menu turns on. The fixture names each picture after the adjuster field that holds it, so a test
 * can tell from a texture's name alone which field reached which element. Open() sets the language
 * and turns the menu on, and the tests then compare names and count log lines. Further tests cover
 * a second menu, a menu with elements missing and an adjuster that has been destroyed.
 */
#include "game/puzzles/buffer/menus/FlowerArrangerAdjuster.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

const std::array<const char*, 3> KINDS{"Quantum", "Attack", "Protect"};
const std::array<const char*, 10> LANGUAGES{"EN", "DE", "ES", "FR", "IT", "PT", "RU", "KO", "CN", "JP"};

// One pixel is enough, since the tests compare textures by name and not by their pixels.
std::shared_ptr<Texture> Named(const std::string& name) {
  auto texture = std::make_shared<Texture>(1, 1, false);
  texture->SetName(name);
  return texture;
}

// An empty slot becomes "(none)", so a failed comparison prints a readable name instead of
// dereferencing null.
std::string NameOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->Name() : "(none)"; }

// The "ShieldHarmonica" menu with its twelve elements, each starting with an "old" picture, an
// adjuster whose sixty pictures are named after their fields, and a second menu.
class FlowerArrangerAdjusterTest : public WorldFixture {
 protected:
  FlowerArrangerAdjusterTest() {
    Framework& fw = world().Get<Framework>();
    harmonica = &fw.Menus().CreateMenu("ShieldHarmonica");
    for (const char* kind : KINDS)
      for (const char* part : {"OnOff", "On", "HighlightOff", "Highlight"}) {
        MenuElement& element = harmonica->AddElement(std::string(kind) + part);
        element.backgroundTexture = Named("old");
        // The highlight picture gets its own old name, so a test can see whether it was replaced
        // separately from the background.
        element.highlightTexture = Named("old highlight");
      }
    other = &fw.Menus().CreateMenu("Inventory");
    // It shares an element name with the first menu, so a change that went by element name without
    // regard to the menu would show here.
    other->AddElement("QuantumOn").backgroundTexture = Named("old");
    LoadScene("Greenhouse", [this](World& w) {
      adjuster = &w.CreateObject("Flower Arranger").AddComponent<FlowerArrangerAdjuster>();
      for (const char* kind : KINDS)
        for (const char* language : LANGUAGES)
          for (const bool lit : {false, true}) {
            // Gives "QuantumButtonEN" for the normal picture and "QuantumButtonON_EN" for the lit
            // one, the exact spelling of the fields.
            const std::string name = std::string(kind) + "Button" + (lit ? "ON_" : "") + language;
            Field(name) = Named(name);
          }
    });
    StepFrames(1);
  }

  // The field of that name, through the adjuster's own lookup by suffix.
  std::shared_ptr<Texture>& Field(const std::string& name) {
    for (const char* kind : KINDS)
      for (const char* language : LANGUAGES) {
        const std::string k = kind;
        const std::string l = language;
        // Both spellings are compared in full, so the search for "ON_" below only has to tell lit
        // from normal; no normal name contains that text in capitals.
        if (name == k + "Button" + l || name == k + "ButtonON_" + l)
          return FieldOf(k, name.find("ON_") != std::string::npos, l);
      }
    throw std::runtime_error("no field " + name);
  }
  // Returns a reference to the adjuster's own member, so assigning to the result fills the field.
  // The body stands below the macros it is built from.
  std::shared_ptr<Texture>& FieldOf(const std::string& kind, bool lit, const std::string& l);

  // The name must belong to one of the twelve elements, because the lookup result is dereferenced
  // without a check.
  MenuElement& Element(const std::string& name) { return *harmonica->GetElementWithName(name); }

  // Turning the menu off first makes every call a fresh opening, so one test can open it twice.
  // The language is set before TurnOn because the pictures are picked at the opening.
  void Open(int language) {
    harmonica->TurnOff(false);
    world().Get<Framework>().Options().SetLanguage(language);
    harmonica->TurnOn();
    StepFrames(1);
  }

  Menu* harmonica = nullptr;
  Menu* other = nullptr;
  FlowerArrangerAdjuster* adjuster = nullptr;
};

// clang-format off
#define FIELD_ROW(Kind, L) \
  if (kind == #Kind && l == #L) return lit ? adjuster->Kind##ButtonON_##L : adjuster->Kind##Button##L;
// Each row compares the strings made from its two arguments and returns the member pasted from
// them: FIELD_ROW(Attack, FR) yields AttackButtonON_FR when lit and AttackButtonFR otherwise.
#define FIELD_LANGS(Kind) \
  FIELD_ROW(Kind, EN) FIELD_ROW(Kind, DE) FIELD_ROW(Kind, ES) FIELD_ROW(Kind, FR) FIELD_ROW(Kind, IT) \
  FIELD_ROW(Kind, PT) FIELD_ROW(Kind, RU) FIELD_ROW(Kind, KO) FIELD_ROW(Kind, CN) FIELD_ROW(Kind, JP)
// clang-format on

std::shared_ptr<Texture>& FlowerArrangerAdjusterTest::FieldOf(const std::string& kind, bool lit, const std::string& l) {
  // The three groups cover all thirty pairs of kind and language, so the throw is reached only for
  // a kind or language outside the tables.
  FIELD_LANGS(Quantum)
  FIELD_LANGS(Attack)
  FIELD_LANGS(Protect)
  throw std::runtime_error("no field for " + kind + " " + l);
}

// Pairs a language option value with the field ending whose pictures it must select.
struct LanguageCase {
  int index;
  const char* suffix;
};

// Test names show the case, not its bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "language " << c.index << " " << c.suffix; }

class FlowerArrangerLanguages : public FlowerArrangerAdjusterTest,
                                public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(FlowerArrangerLanguages, OpeningTheMenuPutsThatLanguagesPicturesOnTheTwelveElements) {
  const LanguageCase& c = GetParam();
  Open(c.index);
  // One line per opening, not one per element changed.
  EXPECT_EQ(LogCount("flowerarranger visible"), 1u);
  const std::string s = c.suffix;
  for (const std::string kind : KINDS) {
    const std::string normal = kind + "Button" + s;
    const std::string lit = kind + "ButtonON_" + s;
    EXPECT_EQ(NameOf(Element(kind + "OnOff").backgroundTexture), normal);
    EXPECT_EQ(NameOf(Element(kind + "On").backgroundTexture), normal);
    EXPECT_EQ(NameOf(Element(kind + "HighlightOff").backgroundTexture), lit);
    EXPECT_EQ(NameOf(Element(kind + "Highlight").backgroundTexture), lit);
    // Of the four parts only "Highlight" has its highlight picture replaced as well; the loop
    // below checks that the other three keep theirs.
    EXPECT_EQ(NameOf(Element(kind + "Highlight").highlightTexture), lit);
    for (const char* part : {"OnOff", "On", "HighlightOff"})
      EXPECT_EQ(NameOf(Element(kind + part).highlightTexture), "old highlight") << kind << part;
  }
}

// 0 and 1 both mean EN, and from 2 to 10 the value is one ahead of the position in LANGUAGES: 2
// gives DE, at position 1. The values 11 and -1, just outside the range, fall back to EN.
INSTANTIATE_TEST_SUITE_P(IndexToSuffix, FlowerArrangerLanguages,
                         ::testing::Values(LanguageCase{0, "EN"}, LanguageCase{1, "EN"}, LanguageCase{2, "DE"},
                                           LanguageCase{3, "ES"}, LanguageCase{4, "FR"}, LanguageCase{5, "IT"},
                                           LanguageCase{6, "PT"}, LanguageCase{7, "RU"}, LanguageCase{8, "KO"},
                                           LanguageCase{9, "CN"}, LanguageCase{10, "JP"}, LanguageCase{11, "EN"},
                                           LanguageCase{-1, "EN"}));

TEST_F(FlowerArrangerAdjusterTest, EveryOpeningFollowsTheLanguageOfThatMoment) {
  Open(3);
  EXPECT_EQ(NameOf(Element("AttackOn").backgroundTexture), "AttackButtonES");
  Open(10);
  EXPECT_EQ(NameOf(Element("AttackOn").backgroundTexture), "AttackButtonJP");
  EXPECT_EQ(LogCount("flowerarranger visible"), 2u);
}

TEST_F(FlowerArrangerAdjusterTest, AnotherMenuTurningOnTouchesNothingAndLogsNothing) {
  // With a language other than English set, a wrongly triggered change would put DE pictures in
  // place of "old".
  world().Get<Framework>().Options().SetLanguage(2);
  other->TurnOn(false);
  StepFrames(1);
  EXPECT_FALSE(LogContains("flowerarranger visible"));
  EXPECT_EQ(NameOf(Element("QuantumOn").backgroundTexture), "old");
  EXPECT_EQ(NameOf(other->GetElementWithName("QuantumOn")->backgroundTexture), "old");
}

TEST_F(FlowerArrangerAdjusterTest, AMissingElementIsSkippedAndTheOthersStillChange) {
  Menu& sparse = world().Get<Framework>().Menus().CreateMenu("Sparse");
  sparse.AddElement("ProtectHighlight");
  // Called without an adjuster object. The pictures come in pairs of normal and lit for each kind,
  // so the lit Protect picture "po" belongs on the only element here, although the missing
  // "QuantumOnOff" is reported too.
  FlowerArrangerAdjuster::SetVisuals(sparse, Named("q"), Named("qo"), Named("a"), Named("ao"), Named("p"), Named("po"));
  EXPECT_EQ(NameOf(sparse.GetElementWithName("ProtectHighlight")->backgroundTexture), "po");
  EXPECT_TRUE(LogContains("FlowerArrangerAdjuster: menu \"Sparse\" has no element \"QuantumOnOff\""));
}

TEST_F(FlowerArrangerAdjusterTest, AGoneAdjusterNoLongerListens) {
  // The pointer must not be used after this; the missing log line below shows that the menu's
  // opening no longer reaches the component.
  world().Destroy(adjuster->GetGameObject());
  StepFrames(1);
  Open(2);
  EXPECT_FALSE(LogContains("flowerarranger visible"));
  EXPECT_EQ(NameOf(Element("QuantumOn").backgroundTexture), "old");
}

}  // namespace
}  // namespace quillow::testing
