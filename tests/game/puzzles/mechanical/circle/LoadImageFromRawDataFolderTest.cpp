// Pictures swapped in from real PNG files in the raw data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/mechanical/circle/LoadImageFromRawDataFolder.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// A test has to write its file before calling Build, because the component looks for the picture
// once the scene runs.
class LoadImageFromRawDataFolderTest : public testing::WorldFixture {
 protected:
  void WriteRawFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path folder = world().Folders().RawDataPath();
    std::filesystem::create_directories(folder);
    // An output stream does not create folders, hence the call above. Binary mode keeps the PNG
    // bytes unchanged, and the temporary stream closes at the end of the statement, so the file is
    // complete before the scene loads.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A 3 x 2 picture with a different colour in each corner.
  static std::vector<std::uint8_t> CornersPng() {
    // Unequal sides reveal swapped dimensions, and distinct corners reveal a flipped picture or
    // swapped channels.
    Texture t(3, 2);
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(2, 0, {0, 255, 0, 255});
    t.SetPixel(0, 1, {0, 0, 255, 255});
    // Half-transparent, to show that alpha survives the round trip as well.
    t.SetPixel(2, 1, {255, 255, 255, 128});
    return t.EncodeToPNG();
  }
  SpriteRenderer& Build() {
    SpriteRenderer* renderer = nullptr;
    LoadScene("Gallery", [&](World& w) {
      GameObject& o = w.CreateObject("Painting Frame");
      renderer = &o.AddComponent<SpriteRenderer>();
      // Size, pivot and pixels per unit all differ from what the tests expect of a loaded picture,
      // so values carried over from the old sprite would be noticed.
      original = Sprite::Create(std::make_shared<Texture>(8, 8), Vector2{0, 0}, 32.0f);
      // The sprite's name, not the object's, selects the file: "Painting" leads to "Painting.png".
      original->SetName("Painting");
      renderer->SetSprite(original);
      o.AddComponent<LoadImageFromRawDataFolder>();
    });
    StepFrames(1);
    return *renderer;
  }
  // Kept so that tests can compare pointers and tell a replaced sprite from an untouched one.
  std::shared_ptr<Sprite> original;
};

TEST_F(LoadImageFromRawDataFolderTest, ThePictureOfTheSpritesNameReplacesTheSprite) {
  WriteRawFile("Painting.png", CornersPng());
  SpriteRenderer& renderer = Build();
  const std::shared_ptr<Sprite>& sprite = renderer.GetSprite();
  ASSERT_TRUE(sprite);
  ASSERT_NE(sprite, original);
  EXPECT_EQ(sprite->Name(), "Painting");
  EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
  EXPECT_EQ(sprite->Pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(sprite->GetRect(), (Rect{0, 0, 3, 2}));
  const Texture& texture = *sprite->GetTexture();
  ASSERT_EQ(texture.Width(), 3);
  ASSERT_EQ(texture.Height(), 2);
  EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture.GetPixel(2, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(texture.GetPixel(0, 1), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(texture.GetPixel(2, 1), (Color32{255, 255, 255, 128}));
  EXPECT_EQ(texture.UploadedWidth(), 3) << "what the screen shows";
}

TEST_F(LoadImageFromRawDataFolderTest, AMissingOrBrokenFileKeepsTheSpriteAndIsLogged) {
  struct Case {
    const char* label;
    bool writeFile;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"no file", false, {}},
      {"not a picture", true, {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'}},
      {"a cut-off PNG", true,
       [] {
         auto png = CornersPng();
         // The first half still starts with a valid PNG signature, so this case fails later in the
         // reading than the plain text does.
         png.resize(png.size() / 2);
         return png;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    // The first case deletes any file left by an earlier test, so its result does not depend on
    // the order of the tests.
    if (c.writeFile) WriteRawFile("Painting.png", c.bytes);
    else std::filesystem::remove(std::filesystem::path(world().Folders().RawDataPath()) / "Painting.png");
    SpriteRenderer& renderer = Build();
    // The same pointer, so the sprite was neither replaced nor rebuilt.
    EXPECT_EQ(renderer.GetSprite(), original);
    EXPECT_TRUE(LogContains("LoadImageFromRawDataFolder could not"));
    EXPECT_TRUE(LogContains("Painting.png"));
  }
}

}  // namespace
}  // namespace quillow
