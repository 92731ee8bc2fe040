// Published nested and one-way analysis of variance cases: textbook examples and the NIST
// StRD one-way sets with certified values, compared at the precision their source prints.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "host/csv_import.h"
#include "support/block_checks.h"
#include "support/nested_fixture.h"

namespace {

using nlohmann::json;
using testing_support::NestedFixture;

std::string CasePath(const std::string& name, const std::string& suffix) {
  return std::string(STATMODS_NESTED_CASES_DIR) + "/" + name + suffix;
}

json LoadExpected(const std::string& name) {
  std::ifstream in(CasePath(name, ".expected.json"));
  return json::parse(in);
}

// Half a unit in the last decimal that the source printed (the shortest text that reads back
// as the stored number has exactly the printed decimals).
double PrintedTolerance(const json& value) {
  std::string text = value.dump();
  std::size_t exponent = text.find_first_of("eE");
  int power = 0;
  if (exponent != std::string::npos) {
    power = std::stoi(text.substr(exponent + 1));
    text.erase(exponent);
  }
  std::size_t point = text.find('.');
  int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  return 0.5 * std::pow(10.0, power - decimals) * (1 + 1e-9);
}

struct CaseRun {
  NestedFixture f;
  NestedResults results;
};

void RunCase(CaseRun& run, const std::string& name, const json& expected) {
  host::CsvImportResult imported =
      host::ImportCsvFile(CasePath(name, ".csv"), run.f.host.worksheet());
  ASSERT_TRUE(imported.ok) << imported.message;
  std::string factors;
  for (const auto& factor : expected["factors"]) factors += factor.get<std::string>() + "\n";
  ASSERT_EQ(run.f.Create(0, expected["response"].get<std::string>(), factors).setUpResult, 1);
  run.results = run.f.Results(0);
  ASSERT_EQ(run.results.status, 0);
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

// Compares one published number; the worst relative miss of a case is reported with its name.
void ExpectPrinted(const std::string& what, double computed, const json& published) {
  EXPECT_NEAR(computed, published.get<double>(), PrintedTolerance(published)) << what;
}

class TextbookCase : public ::testing::TestWithParam<std::string> {};

TEST_P(TextbookCase, MatchesThePublishedTable) {
  const std::string name = GetParam();
  const json expected = LoadExpected(name);
  CaseRun run;
  RunCase(run, name, expected);
  const NestedResults& r = run.results;
  const std::size_t sourceCount = static_cast<std::size_t>(r.sourceCount);
  double componentTotal = 0.0;
  for (double component : r.varianceComponents) componentTotal += component;
  const std::size_t factorCount = expected["factors"].size();
  // Published rows: the factors in order, then the error row; a "Total" row is skipped.
  std::size_t s = 0;
  for (const auto& row : expected["sources"]) {
    if (row["name"] == "Total") {
      EXPECT_EQ(static_cast<int>(r.usedCases) - 1, row["df"].get<int>()) << name;
      if (row.contains("ss")) ExpectPrinted(name + " total SS", r.totalSS, row["ss"]);
      continue;
    }
    ASSERT_LT(s, sourceCount) << name;
    const std::string what = name + " " + row["name"].get<std::string>();
    EXPECT_EQ(r.wideSourceDf[s], row["df"].get<int>()) << what;
    if (row.contains("ss"))
      ExpectPrinted(what + " SS", SourceSS(r, static_cast<int>(s)), row["ss"]);
    if (row.contains("ms")) ExpectPrinted(what + " MS", r.meanSquares[s], row["ms"]);
    if (row.contains("variance_component")) {
      ExpectPrinted(what + " component", r.varianceComponents[s], row["variance_component"]);
    }
    if (row.contains("percent"))
      ExpectPrinted(what + " percent", r.varianceComponents[s] / componentTotal * 100.0,
                    row["percent"]);
    ++s;
  }
  EXPECT_EQ(sourceCount, factorCount + 1) << name;
  // EMS rows are named as the columns are (a nested factor may be written "City(State)").
  const json& columns = expected["ems_coefficients"]["columns"];
  const json& rows = expected["ems_coefficients"]["rows"];
  for (std::size_t i = 0; i < factorCount; ++i) {
    const json& row = rows[columns[i].get<std::string>()];
    for (std::size_t j = 0; j < row.size(); ++j) {
      ExpectPrinted(name + " EMS " + std::to_string(i) + "," + std::to_string(j),
                    EmsCoefficient(r, static_cast<int>(i), static_cast<int>(j)), row[j]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Published, TextbookCase,
                         ::testing::Values("sas_nested_turnip", "sas_nested_auto",
                                           "amd_ex19_2_wheat", "amd_ex30_3_coffee"));

class NistCase : public ::testing::TestWithParam<std::string> {};

// NIST certifies 15 digits. The lower and average difficulty sets hold exactly in doubles and
// must agree to 9 or more digits; the higher difficulty sets (13 constant leading digits) keep
// only about 4 digits once their values are read as doubles.
TEST_P(NistCase, MatchesTheCertifiedValues) {
  const std::string name = GetParam();
  const json expected = LoadExpected(name);
  CaseRun run;
  RunCase(run, name, expected);
  const bool higher = expected["level_of_difficulty"] == "Higher";
  const double relative = higher ? 2e-4 : 1e-9;
  const NestedResults& r = run.results;
  ASSERT_EQ(r.sourceCount, 2) << name;
  const json& certified = expected["certified"];
  for (std::size_t s = 0; s < 2; ++s) {
    const json& row = certified["sources"][s];
    const std::string what = name + " " + row["name"].get<std::string>();
    EXPECT_EQ(r.wideSourceDf[s], row["df"].get<int>()) << what;
    const double ss = row["ss"], ms = row["ms"];
    EXPECT_NEAR(SourceSS(r, static_cast<int>(s)), ss, relative * std::fabs(ss)) << what;
    EXPECT_NEAR(r.meanSquares[s], ms, relative * std::fabs(ms)) << what;
  }
  const double sd = certified["residual_standard_deviation"];
  EXPECT_NEAR(std::sqrt(r.meanSquares[1]), sd, relative * sd) << name;
  const double r2 = certified["r_squared"];
  EXPECT_NEAR(SourceSS(r, static_cast<int>(0)) /
                  (SourceSS(r, static_cast<int>(0)) + SourceSS(r, static_cast<int>(1))),
              r2, relative * r2)
      << name;
}

INSTANTIATE_TEST_SUITE_P(Certified, NistCase,
                         ::testing::Values("nist_SiRstv", "nist_AtmWtAg", "nist_SmLs01",
                                           "nist_SmLs02", "nist_SmLs03", "nist_SmLs04",
                                           "nist_SmLs05", "nist_SmLs06", "nist_SmLs07",
                                           "nist_SmLs08", "nist_SmLs09"));

}  // namespace
