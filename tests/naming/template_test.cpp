/*
 * Checks ExpandTemplate's rules. %n takes values[n-1] and "%%" gives "%". A number with no value
 * is written as its digits, an empty value adds nothing, and a lone trailing '%' is dropped.
 */
#include "naming/template.h"

#include <gtest/gtest.h>

TEST(ExpandTemplate, PlaceholdersAndQuoting) {
  TemplateValues values;
  values[0] = "07";
  values[1] = "Intro";
  values[2] = "";  // present but empty
  struct Case {
    const char* tmpl;
    const char* expected;
  } cases[] = {
      {"%1 %2", "07 Intro"},
      {"%%1", "%1"},
      {"%10", "10"},
      {"%1x", "07x"},
      {"%12", "12"},
      {"%3|", "|"},
      {"%4", "4"},
      {"%8", "8"},
      {"%0", "0"},
      {"a%", "a"},
      {"%", ""},
      {"100%%", "100%"},
      {"%2\\%1", "Intro\\07"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTemplate(c.tmpl, values), c.expected) << c.tmpl;
}
