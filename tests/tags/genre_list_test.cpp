/*
 * Loads the genre list, from the program's built-in resource or from given bytes in which each
 * name ends with two zero bytes, into one shared list read by GenreCount, GenreName and
 * LookupGenre. A load with the built-in resource must give 147 names, and lookups must match only
 * whole names, ignoring case. A bad byte buffer must leave the list empty, so the last test
 * reloads the built-in list for whatever runs next.
 */
#include "tags/genre_list.h"

#include <gtest/gtest.h>

#include <string>

TEST(GenreList, LoadsTheProgramsListAndLooksUpWholeNames) {
  ASSERT_EQ(LoadGenreList(), 1);
  ASSERT_EQ(GenreCount(), 147);
  EXPECT_EQ(GenreName(0), "Blues");
  EXPECT_EQ(GenreName(79), "Hard Rock");
  EXPECT_EQ(GenreName(146), "JPop");
  // An index past the last name gives an empty string.
  EXPECT_EQ(GenreName(147), "");
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"Rock", 17},     {"rock", 17},       {"ROCK", 17},        {"Rock ", -1},    {" Rock", -1},
               {"Roc", -1},      {"", -1},           {"JPop", 146},       {"SynthPop", -1}, {"r&b", 14},
               {"pop/funk", 62}, {"A Capella", 123}, {"Drum & Bass", 127}};
  // Case is ignored, but spaces and partial names are not, so "Rock " and "Roc" both give -1.
  for (const Case& c : cases) EXPECT_EQ(LookupGenre(c.text), c.index) << c.text;
}

TEST(GenreList, DamagedResourceLeavesTheListEmpty) {
  std::string good;
  // 147 entries "G0" to "G146", each followed by two zeros, e.g. "G0\0\0G1\0\0".
  for (int i = 0; i < 147; ++i) good += "G" + std::to_string(i) + std::string(2, '\0');
  auto load = [](const std::string& bytes) {
    return LoadGenreList(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  };
  // A name after the 147th is ignored, and the load still succeeds with 147.
  ASSERT_EQ(load(good + "Extra" + std::string(2, '\0')), 1);
  EXPECT_EQ(GenreCount(), 147);
  EXPECT_EQ(LookupGenre("g146"), 146);
  const std::string damaged[] = {
      good.substr(0, good.size() - 1),     // the last name's second zero is missing
      good.substr(0, good.size() - 3),     // cut inside the last name
      std::string(2, '\0') + good,         // an empty name
      good.substr(0, 3) + good.substr(4),  // one zero where two belong
      "",
  };
  // A failed load empties the list rather than keeping the good list loaded just before.
  for (const std::string& bytes : damaged) {
    EXPECT_EQ(load(bytes), 0);
    EXPECT_EQ(GenreCount(), 0);
    EXPECT_EQ(LookupGenre("G0"), -1);
  }
  // Restores the built-in list for the tests that follow.
  ASSERT_EQ(LoadGenreList(), 1);
}
