/*
 * Lists each entry of ACHIEVEMENT_TABLE with its state, drawn from two sources in one data folder:
 * the records of the local Play Games file and the request marks in the preferences. The folder is
 * resolved first, then a World is made on it to reach its paths and preferences. Rows are
 * collected during the walk and printed after it, because the totals stand above them.
 */
#include "app/AchievementsCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "game/achievements/AchievementHandler.h"
#include "game/achievements/AchievementTable.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/device/PreferenceStore.h"
#include "platform/services/playgames/LocalAchievementFile.h"
#include "platform/services/playgames/LocalPlayGamesBackend.h"

namespace quillow::app {

int ListAchievements(const AppOptions& options, std::ostream& out) {
  const std::string folder = DataFolders::ResolvePersistentDataPath(options.dataDir);
  World world(MakeWorldConfig(options, folder));
  const LocalAchievementFile file(LocalPlayGamesBackend::StateFile(world), world.Folders().EngineFolder("staging"));
  const LocalAchievementFile::Contents contents = file.Read();

  std::vector<std::string> lines;
  int unlocked = 0;
  int waiting = 0;
  for (const auto& entry : ACHIEVEMENT_TABLE) {
    // An entry with no record stays locked; if two records share an id, the first one counts.
    // Records whose id is not in the table are not shown.
    const auto record = std::find_if(contents.records.begin(), contents.records.end(),
                                     [&](const AchievementRecord& r) { return r.id == entry.id; });
    // The end test comes first, so a missing record is not dereferenced. A record at 100 percent
    // counts even without its completed mark; one at 99.5 needs the mark.
    const bool done = record != contents.records.end() && (record->completed || record->percentCompleted >= 100.0);
    const bool requested = world.Preferences().GetInt(AchievementHandler::PreferenceKey(entry.name)) == 1;
    std::string state = done ? "unlocked" : "locked";
    // A request mark still set on an unlocked entry adds neither text nor count.
    if (!done && requested) {
      state += ", requested: reported at the next sign-in";
      ++waiting;
    }
    unlocked += done ? 1 : 0;
    lines.push_back(fmt::format("  {:<26} {:<24} {}", entry.name, AchievementTitle(entry.name), state));
  }
  // Say which folder this is: autoplay without --data-dir plays in a fresh folder of its own.
  const char* from = !options.dataDir.empty()          ? "from --data-dir"
                     : std::getenv("QUILLOW_DATA_DIR") ? "from $QUILLOW_DATA_DIR"
                                                       : "the player's folder; autoplay without --data-dir "
                                                         "plays in a fresh folder of its own";
  out << "data folder: " << folder << " (" << from << ")\n";
  out << fmt::format("achievements: {} of {} unlocked", unlocked, ACHIEVEMENT_TABLE.size());
  if (waiting > 0) out << fmt::format(", {} waiting for a sign-in", waiting);
  out << "\n";
  if (contents.unreadableLines > 0)
    out << fmt::format("  ({} unreadable line(s) in {})\n", contents.unreadableLines, file.Path().string());
  for (const auto& line : lines) out << line << "\n";
  return 0;
}

}  // namespace quillow::app
