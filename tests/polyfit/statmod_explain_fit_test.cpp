// statmod explain-fit end to end: the explanations of a record given as JSON are the library's
// for the same record filled field by field, each output asks for exactly the fields it reads,
// and a document that is not a record is refused naming the field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "modules/polyfit/fit_explanations.h"
#include "modules/polyfit/record.h"
#include "plugin/layout.h"
#include "plugin/string_object.h"
#include "support/library_reset.h"
#include "support/tool_run.h"

namespace {

using nlohmann::json;
using testing_support::RunCommand;
using testing_support::TestFile;
using testing_support::ToolRun;

json Example() {
  std::ifstream file(EXAMPLE_RECORD);
  return json::parse(file);
}

// The example changed to take the other branch of every condition: a constant fit that was not
// tested, no second test, no count, no band, the short forms and the other fit kind.
json OtherBranches() {
  json record = Example();
  record["degree"] = 0;
  record["coefficients"] = {-4.5};
  record["termSignificance"] = {0.2};
  record["fitSignificance"] = nullptr;
  record["checkValue"] = 0.01;
  record["secondTestCount"] = 0;
  record["countValue"] = 0.4;
  record["markedCount6"] = 3;
  record["markedSubCount6"] = 3;
  record["markedCount7"] = 0;
  record["extraCount7"] = 4;
  record["fitKind"] = 9;
  record["bandSwitch1"] = 0;
  record["outputOptions"] = {0, 1, 1};
  return record;
}

ToolRun Explain(const json& record, const std::string& outputs = "") {
  const std::string path = TestFile("record.json");
  std::ofstream(path) << record.dump();
  return RunCommand(std::string(STATMOD_BINARY) + " explain-fit " + path +
                    (outputs.empty() ? "" : " --outputs " + outputs));
}

// The library's explanation of a record filled through the record view's own accessors.
std::string LibraryText(const json& doc, int outputType) {
  std::vector<std::uint8_t> bytes(record_layout::kMinimumSize, 0);
  PolyfitRecordView r(bytes.data());
  ReplaceStringObject(r.column(polyfit_layout::kResponseColumn).name(), doc["response"]);
  ReplaceStringObject(r.column(polyfit_layout::kPredictorColumn).name(), doc["predictor"]);
  r.fitKind() = doc["fitKind"].get<int>();
  for (int i = 0; i < 3; ++i) r.outputOption(i) = doc["outputOptions"][i].get<int>();
  r.degree() = doc["degree"].get<int>();
  r.bandLevel() = doc["bandLevel"].get<double>();
  r.output4Value() = doc["output4Value"].get<double>();
  r.spreadValue() = doc["spreadValue"].get<double>();
  r.countValue() = doc["countValue"].get<double>();
  r.checkValue() = doc["checkValue"].get<double>();
  r.fitValue4() = doc["fitValue4"].get<double>();
  for (int i = 0; i <= r.degree(); ++i) {
    r.coefficients(i) = doc["coefficients"][i].get<double>();
    r.termSignificance(i) = doc["termSignificance"][i].get<double>();
  }
  r.secondTestCount() = doc["secondTestCount"].get<int>();
  r.extraCount7() = doc["extraCount7"].get<int>();
  r.markedCount7() = doc["markedCount7"].get<int>();
  r.markedSubCount7() = doc["markedSubCount7"].get<int>();
  r.markedCount6() = doc["markedCount6"].get<int>();
  r.markedSubCount6() = doc["markedSubCount6"].get<int>();
  r.bandSwitch1() = doc["bandSwitch1"].get<int>();
  r.bandSwitch2() = doc["bandSwitch2"].get<int>();
  r.fitValue1() = doc["fitValue1"].get<double>();
  r.fitValue2() = doc["fitValue2"].get<double>();
  r.fitSignificance() =
      doc["fitSignificance"].is_null() ? kUntested : doc["fitSignificance"].get<double>();
  r.secondSignificance() = doc["secondSignificance"].get<double>();
  r.fitValue3() = doc["fitValue3"].get<double>();
  r.output7Value() = doc["output7Value"].get<double>();
  std::string text = ExplainFitOutput(r, outputType);
  ClearStringObject(r.column(polyfit_layout::kResponseColumn).name());
  ClearStringObject(r.column(polyfit_layout::kPredictorColumn).name());
  ResetLibraryForTests();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(StatmodExplainFit, EveryOutputIsTheLibrarysExplanationOfTheSameRecord) {
  json hugeCount = Example();
  hugeCount["countValue"] = 1e300;  // beyond the int range: still a count above 1
  for (const json& record : {Example(), OtherBranches(), hugeCount}) {
    std::string expected;
    for (int type = 1; type <= 12; ++type) {
      expected += (type > 1 ? "\n" : "") + std::string("Output ") + std::to_string(type) + ":\n" +
                  LibraryText(record, type) + "\n";
    }
    const ToolRun run = Explain(record);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
  }
  // The outputs asked for, in the order asked; standard input as the record.
  const std::string path = TestFile("example.json");
  std::ofstream(path) << Example().dump();
  const ToolRun run =
      RunCommand(std::string(STATMOD_BINARY) + " explain-fit - --outputs 9,3 < " + path);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Output 9:\n" + LibraryText(Example(), 9) + "\n\nOutput 3:\n" +
                         LibraryText(Example(), 3) + "\n");
}

// Each field left out of a record either is what the output reports missing, or does not
// change the output's text: an output reads no field that it does not ask for.
TEST(StatmodExplainFit, EachOutputAsksForExactlyTheFieldsItReads) {
  for (const json& record : {Example(), OtherBranches()}) {
    for (int type = 1; type <= 12; ++type) {
      const ToolRun whole = Explain(record, std::to_string(type));
      ASSERT_EQ(whole.status, 0) << whole.err;
      for (const auto& field : record.items()) {
        json without = record;
        without.erase(field.key());
        const ToolRun run = Explain(without, std::to_string(type));
        if (run.status == 0) {
          EXPECT_EQ(run.out, whole.out) << "output " << type << " reads " << field.key();
          continue;
        }
        EXPECT_EQ(run.status, 2);
        const bool always = field.key() == "response" || field.key() == "predictor" ||
                            field.key() == "degree" || field.key() == "coefficients";
        const std::string reason =
            always ? "every output needs it" : "output " + std::to_string(type) + " needs it";
        EXPECT_NE(run.err.find("field \"" + field.key() + "\" is missing: " + reason),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
      }
    }
  }
}

TEST(StatmodExplainFit, ADocumentThatIsNotARecordIsRefusedNamingTheField) {
  const auto with = [](const char* field, const json& value) {
    json record = Example();
    record[field] = value;
    return record.dump();
  };
  const auto without = [](const char* field) {
    json record = Example();
    record.erase(field);
    return record.dump();
  };
  const struct {
    std::string text;
    std::string outputs;
    std::string message;
  } cases[] = {
      {"{\"response\": ", "", "is not a JSON document: parse error at line 1, column 14"},
      {"[1, 2]", "", "the record must be a JSON object of the fit's fields, not an array"},
      {with("fitvalue1", 1), "",
       "field \"fitvalue1\" is not a field of the fit's record (did you "
       "mean \"fitValue1\"?)"},
      {with("slope", 1), "", "field \"slope\" is not a field of the fit's record"},
      {without("predictor"), "9", "field \"predictor\" is missing: every output needs it"},
      {without("fitValue3"), "1", "field \"fitValue3\" is missing: output 1 needs it"},
      {with("degree", "2"), "", "field \"degree\" must be a whole number, not a text"},
      {with("degree", 2.5), "", "field \"degree\" must be a whole number, not the number 2.5"},
      {with("degree", 11), "", "field \"degree\" must be from 0 to 10, not 11"},
      {with("secondTestCount", 4294967296.0), "", "field \"secondTestCount\" must be a whole"},
      {with("secondTestCount", 4294967296), "", "field \"secondTestCount\" is out of the range"},
      {with("coefficients", {1, 2}), "",
       "field \"coefficients\" must be an array of 3 numbers, of the terms 0 to 2 (the degree), "
       "not an array of 2"},
      {with("termSignificance", {0.1, 0.2, true}), "",
       "field \"termSignificance[2]\" must be a number, not true or false"},
      {with("termSignificance", {0.1, 0.2, 1.5}), "",
       "field \"termSignificance[2]\" is a probability: it must be from 0 to 1, not 1.5"},
      {with("fitSignificance", -32768), "", "(null: the fit was not tested)"},
      {with("outputOptions", {1, 0}), "", "field \"outputOptions\" must be an array of 3"},
      {with("markedCount7", -1), "", "field \"markedCount7\" is a count: it must be 0 or more"},
      {with("countValue", -0.5), "", "field \"countValue\" is a count: it must be 0 or more"},
      {with("markedSubCount6", 3), "", "field \"markedSubCount6\" counts a part of markedCount6"},
      {with("response", "Yield rate"), "", "field \"response\" must be a column name"},
      {with("predictor", nullptr), "", "field \"predictor\" must be a text, not null"},
      {R"({"response": "Y", "predictor": "X", "degree": 0, "coefficients": [1e999]})", "",
       "is not a JSON document: number overflow"},
      {Example().dump(), "13",
       "--outputs: 13 is not an output of the polynomial fit (1 to 12 are)"},
      {Example().dump(), "2,4,2", "--outputs: output 2 is asked for more than once"},
  };
  for (const auto& c : cases) {
    const std::string path = TestFile("refused.json");
    std::ofstream(path) << c.text;
    const ToolRun run = RunCommand(std::string(STATMOD_BINARY) + " explain-fit " + path +
                                   (c.outputs.empty() ? "" : " --outputs " + c.outputs));
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.message;
  }
  const ToolRun missing =
      RunCommand(std::string(STATMOD_BINARY) + " explain-fit " + TestFile("no-such.json"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

}  // namespace
