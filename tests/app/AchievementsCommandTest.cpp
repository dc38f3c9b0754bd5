// The built-in scenes unlock their achievements through their solved lists; a run without a
// connection leaves the request waiting, and the next run's sign-in reports it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/QuillowProgram.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// Runs the program in-process with its output captured, checks the exit code and returns standard
// output. The test makes four such runs over one data folder, so what carries over between them is
// what that folder keeps. LineOf then picks single achievements out of the listing.
std::string Quillow(const std::vector<std::string>& args, int expectedCode = 0) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunQuillow(args, out, err), expectedCode) << out.str() << err.str();
  return out.str();
}

// The two spaces before and the one after make the whole name match, not part of a longer one. A
// name that is not listed gives an empty string.
std::string LineOf(const std::string& listing, const std::string& name) {
  const auto at = listing.find("  " + name + " ");
  if (at == std::string::npos) return "";
  return listing.substr(at, listing.find('\n', at) - at);
}

TEST(AchievementsCommandTest, AnOfflineRequestWaitsAndTheNextRunsSignInReportsIt) {
  quillow::testing::TempFolder folder;
  const std::string data = folder.String();

  const std::string fresh = Quillow({"achievements", "--data-dir", data});
  EXPECT_NE(fresh.find("achievements: 0 of 24 unlocked\n"), std::string::npos) << fresh;
  // The leading space matters, as "unlocked" also ends in "locked".
  EXPECT_TRUE(LineOf(fresh, "25_Heros_Journey").ends_with(" locked")) << fresh;

  Quillow({"autoplay", "sigil", "--offline", "--data-dir", data});
  const std::string waiting = Quillow({"achievements", "--data-dir", data});
  EXPECT_NE(waiting.find("0 of 24 unlocked, 1 waiting for a sign-in"), std::string::npos) << waiting;
  EXPECT_NE(LineOf(waiting, "18_Dark_story").find("locked, requested"), std::string::npos) << waiting;

  // This run is online: it reports the waiting request and adds an unlock of its own, so the count
  // goes from 0 to 2.
  Quillow({"autoplay", "slide", "--data-dir", data});
  const std::string after = Quillow({"achievements", "--data-dir", data});
  EXPECT_NE(after.find("achievements: 2 of 24 unlocked\n"), std::string::npos) << after;
  EXPECT_NE(LineOf(after, "18_Dark_story").find("unlocked"), std::string::npos) << after;
  EXPECT_NE(LineOf(after, "00_Find_the_Light_Sprites").find("unlocked"), std::string::npos) << after;
  EXPECT_NE(LineOf(after, "16_Be_kind").find("locked"), std::string::npos) << after;
}

}  // namespace
}  // namespace quillow::app
