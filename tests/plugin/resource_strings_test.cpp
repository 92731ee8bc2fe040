// Formatted resource strings: the conversions of the whole string table, the ids the library
// formats with arguments, and the typed formatter's output and refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/resource_strings.h"
#include "modules/nested/string_ids.h"
#include "modules/samplesize/string_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "support/string_tables.h"

namespace {

using resource_format::FormatText;

// What printf writes for the same format and arguments of the types it expects: the formats are
// the table's own strings, read at run time, which is what the comparison is about.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-security"
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#endif
template <class... Args>
std::string Printf(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

bool IsUnformatted(const std::string& text) {
  return !text.empty() && text.front() == '[' && text.find(" unformatted: ") != std::string::npos;
}

TEST(ResourceStrings, EveryTextOfEveryTableIsInTheFormatLanguage) {
  for (const ResourceStringTable& table : testing_support::EveryStringTable()) {
    for (std::size_t i = 0; i < table.size; ++i) {
      const ResourceString& entry = table.entries[i];
      EXPECT_EQ(resource_format::ConversionsOf(entry.text).problem, "") << entry.id;
      // A refused format begins with '[': no message may look like one.
      EXPECT_NE(entry.text[0], '[') << entry.id;
    }
  }
}

// Every resource string that the library formats with arguments, called with the argument types
// of its callers: CheckVariableName and ResolveColumn (1204, 1207, a const char*; 1213, the
// field number as an int), the set-up
// dialog (its refusals 1207 and 1209 given the refused name as a const char*, 1203, 1205 and
// 1206 nothing), the range check of dialog fields (1210, two
// const char*), the nested report (3505, an int) and the sample size report and power chart
// (9904 and 9908, an int). Each comes out as printf wrote it.
TEST(ResourceStrings, EveryIdFormattedWithArgumentsAgreesWithItsCallers) {
  const char* name = "plant";
  struct Use {
    int id;
    std::string typed;
    std::string printed;
  };
  auto use = [](int id, auto... args) {
    return Use{id, FormatResString(id, args...), Printf(LoadResString(id).c_str(), args...)};
  };
  const Use uses[] = {
      use(string_ids::kColumnNotInWorksheet, name),
      use(string_ids::kNameNotWellFormed, name),
      use(string_ids::kTooManyFactors),
      use(string_ids::kResponseRequired),
      use(string_ids::kFactorRequired),
      use(string_ids::kFactorRepeated, name),
      use(string_ids::kValueOutOfRange, "0.0001", "99.9999"),
      use(string_ids::kCasesUsedFormat, 24),
      use(string_ids::kSampleSizeResultFormat, 18),
      use(string_ids::kPowerChartSizeFormat, 18),
      use(string_ids::kFactorHasTooManyLevels, name),
      use(string_ids::kVariableNameRequired, 2),
  };
  for (const Use& u : uses) {
    EXPECT_TRUE(HasResString(u.id)) << u.id;
    EXPECT_FALSE(IsUnformatted(u.typed)) << u.id << ": " << u.typed;
    EXPECT_EQ(u.typed, u.printed) << u.id;
  }
  EXPECT_EQ(FormatResString(string_ids::kFactorRepeated, std::string(name)),
            "The variable \"plant\" is named more than once.");
}

// A text argument's bytes that would not print are escaped, so that a name read from a file
// cannot break a message's line or hide in it.
TEST(ResourceStrings, BytesOfATextThatDoNotPrintAreEscaped) {
  EXPECT_EQ(FormatResString(string_ids::kFactorRepeated, std::string("a\nb\tc\x7F\x1B", 7)),
            "The variable \"a\\x0Ab\\x09c\\x7F\\x1B\" is named more than once.");
  EXPECT_EQ(FormatResString(string_ids::kFactorRepeated, std::string("n\0x", 3)),
            "The variable \"n\\x00x\" is named more than once.");
  EXPECT_EQ(FormatResString(string_ids::kFactorRepeated, "Größe"),
            "The variable \"Größe\" is named more than once.")
      << "bytes of UTF-8 print";
}

TEST(ResourceStrings, TypedFormatterWritesWhatPrintfWrites) {
  const std::string text = "abc";
  const std::size_t count = 42;
  struct Case {
    std::string typed;
    std::string printed;
  };
  const Case cases[] = {
      {FormatText("[%s|%5s|%-5s|%.2s]", "abc", text, std::string_view("xyz"), text),
       Printf("[%s|%5s|%-5s|%.2s]", "abc", "abc", "xyz", "abc")},
      {FormatText("%d %i %+d % d %05d %-4d| %.3d", -7, 8, 9, 10, -11, 12, 13),
       Printf("%d %i %+d % d %05d %-4d| %.3d", -7, 8, 9, 10, -11, 12, 13)},
      {FormatText("%d %d %u %05u", count, LLONG_MIN, count, 7u),
       Printf("%zu %lld %zu %05u", count, LLONG_MIN, count, 7u)},
      {FormatText("%d %u", ULLONG_MAX, ULLONG_MAX), Printf("%llu %llu", ULLONG_MAX, ULLONG_MAX)},
      {FormatText("%f %.3e %E %g %G %+8.2f %#.0f %-9.1f|", 3.25, 12345.678, 0.5, 1e-7, 2.5e20,
                  -1.005, 2.0, 1.0f),
       Printf("%f %.3e %E %g %G %+8.2f %#.0f %-9.1f|", 3.25, 12345.678, 0.5, 1e-7, 2.5e20, -1.005,
              2.0, 1.0)},
      {FormatText("100%% of %d%%", 3), "100% of 3%"},
      {FormatText("no conversions"), "no conversions"},
      {FormatText(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.typed, c.printed);
}

TEST(ResourceStrings, DisagreementsGiveAMarkedTextInsteadOfTheMessage) {
  const char* none = nullptr;
  struct Case {
    std::string result;
    const char* reason;  // a part of what the marked text says
  };
  const Case cases[] = {
      // Types that the conversion does not take.
      {FormatText("%s", 12), "conversion 1 (%s) takes a text, argument 1 is a signed integer"},
      {FormatText("%d", "12"), "takes an integer, argument 1 is a text"},
      {FormatText("%d", 1.5), "argument 1 is a floating-point number"},
      {FormatText("%f", 2), "takes a floating-point number, argument 1 is a signed integer"},
      {FormatText("%u", -1), "takes an unsigned integer, argument 1 is a signed integer"},
      {FormatText("%s and %s", "a", 2), "conversion 2 (%s)"},
      {FormatText("%s", none), "argument 1 is a null text"},
      // Counts.
      {FormatText("%s and %s", "a"), "2 conversions, 1 argument"},
      {FormatText("%d"), "1 conversion, 0 arguments"},
      {FormatText("%d", 1, 2), "1 conversion, 2 arguments"},
      // Conversions outside the language.
      {FormatText("%ld", 1L), "unsupported conversion \"%l\" at character 1"},
      {FormatText("%zu", std::size_t{3}), "unsupported conversion \"%z"},
      {FormatText("a %c", 1), "unsupported conversion \"%c\" at character 3"},
      {FormatText("%*d", 1, 2), "unsupported conversion \"%*"},
      {FormatText("%n", 1), "unsupported conversion \"%n\""},
      {FormatText("%5%"), "unsupported conversion \"%5%\""},
      {FormatText("%#s", "a"), "unsupported conversion \"%#s\""},
      {FormatText("%+u", 1u), "unsupported conversion \"%+u\""},
      {FormatText("%100d", 1), "unsupported conversion \"%100d\""},
      {FormatText("%.100f", 1.0), "unsupported conversion \"%.100f\""},
      {FormatText("ends in %", 1), "unsupported conversion \"%\" at character 9"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(IsUnformatted(c.result)) << c.result;
    EXPECT_NE(c.result.find(c.reason), std::string::npos) << c.result;
  }
  // A resource string names its id; an id the table does not hold stays the empty text.
  EXPECT_EQ(FormatResString(string_ids::kCasesUsedFormat, "24"),
            "[resource string 3505 unformatted: conversion 1 (%d) takes an integer, argument 1 "
            "is a text]");
  EXPECT_EQ(FormatResString(string_ids::kValueOutOfRange, "1"),
            "[resource string 1210 unformatted: 2 conversions, 1 argument]");
  EXPECT_EQ(FormatResString(99999, 1), "");
}

}  // namespace
