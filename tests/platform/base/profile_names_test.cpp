/*
 * Tests ProfileNames, which maps a scope number and a name to a number. It must keep every entry
 * even when it starts far too small, match names whole within their own scope, and keep the first
 * number added for a repeated name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/profile_names.h"

using platform::ProfileNames;

TEST(ProfileNames, KeepsEveryNameOfEveryScopeAsItGrows) {
  // A start of 2 against 1000 entries forces the table to grow many times.
  ProfileNames names(2);  // room for far fewer than it gets
  for (size_t scope = 0; scope < 20; ++scope)
    for (size_t i = 0; i < 50; ++i) names.Add(scope, "point " + std::to_string(i), 100 * scope + i);
  for (size_t scope = 0; scope < 20; ++scope)
    for (size_t i = 0; i < 50; ++i) EXPECT_EQ(names.Find(scope, "point " + std::to_string(i)), 100 * scope + i);
  // Scope 20 never received entries.
  EXPECT_EQ(names.Find(20, "point 1"), std::nullopt) << "a scope of its own";
  EXPECT_EQ(names.Find(0, "point 50"), std::nullopt);
  EXPECT_EQ(names.Find(0, "point"), std::nullopt) << "a name is found whole, never by its start";
}

TEST(ProfileNames, TheFirstNumberOfANameCounts) {
  ProfileNames names;
  EXPECT_EQ(names.Find(0, "file"), std::nullopt) << "an empty table finds nothing";
  names.Add(0, "file", 1);
  names.Add(0, "file", 2);
  names.Add(1, "file", 3);
  names.Add(0, "", 4);
  EXPECT_EQ(names.Find(0, "file"), 1u);
  EXPECT_EQ(names.Find(1, "file"), 3u);
  EXPECT_EQ(names.Find(0, ""), 4u) << "an empty name is a name";
}
