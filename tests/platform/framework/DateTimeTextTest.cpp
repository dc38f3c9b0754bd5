/*
 * Checks how one fixed moment is written as text, by custom format letters and by culture name.
 * Custom results are compared whole. Culture results are only searched for a typical part, so the
 * form of the year and any AM or PM mark are left open.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/framework/DateTimeText.h"

namespace quillow {
namespace {

// 5 March 2024, 14:07:09 local time.
DateTimeText::TimePoint Afternoon() {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 124 is 2024 and 2 is March.
  tm.tm_year = 124;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 14;
  tm.tm_min = 7;
  tm.tm_sec = 9;
  // A negative value makes mktime work out for itself whether daylight saving time applies.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TEST(DateTimeTextTest, CustomFormatsUseTheGamesDateLetters) {
  struct Case {
    const char* format;
    const char* text;
  };
  // Case matters: MM is the month and mm the minutes, HH gives 14 and hh gives 02. A single letter
  // drops the leading zero, and quotes or a backslash keep letters as plain text.
  for (const Case& c :
       {Case{"MM/dd/yy hh:mm", "03/05/24 02:07"}, Case{"dd/MM/yy hh:mm", "05/03/24 02:07"},
        Case{"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"}, Case{"d.M.yyyy H:m:s tt", "5.3.2024 14:7:9 PM"},
        Case{"ddd, MMM d", "Tue, Mar 5"}, Case{"dddd d MMMM", "Tuesday 5 March"}, Case{"'Saved' HH\\h", "Saved 14h"}})
    EXPECT_EQ(DateTimeText::Custom(Afternoon(), c.format), c.text) << c.format;
}

TEST(DateTimeTextTest, CultureNamesInTheSystemsOwnFormFollowTheSameCulture) {
  // Linux writes its locales as language_REGION with a code set or modifier ("de_DE.UTF-8").
  struct Case {
    const char* culture;
    const char* dateHas;
    const char* timeHas;
  };
  for (const Case& c :
       {Case{"de_DE", "05.03.", "14:07"}, Case{"de_DE.UTF-8", "05.03.", "14:07"}, Case{"de_DE@euro", "05.03.", "14:07"},
        Case{"en_GB.UTF-8", "05/03/", "14:07"}, Case{"en_US", "3/5/", "2:07"}}) {
    EXPECT_NE(DateTimeText::ShortDate(Afternoon(), c.culture).find(c.dateHas), std::string::npos) << c.culture;
    EXPECT_NE(DateTimeText::ShortTime(Afternoon(), c.culture).find(c.timeHas), std::string::npos) << c.culture;
  }
}

TEST(DateTimeTextTest, ShortDatesFollowTheCulture) {
  const std::string us = DateTimeText::ShortDate(Afternoon(), "en-US");
  const std::string de = DateTimeText::ShortDate(Afternoon(), "de-DE");
  EXPECT_NE(us.find("3/5/"), std::string::npos) << us;
  EXPECT_NE(de.find("05.03."), std::string::npos) << de;
  EXPECT_NE(DateTimeText::ShortTime(Afternoon(), "de-DE").find("14:07"), std::string::npos);
  // An unknown culture must still give some date; which form it takes is left open.
  EXPECT_FALSE(DateTimeText::ShortDate(Afternoon(), "no such culture").empty());
}

}  // namespace
}  // namespace quillow
