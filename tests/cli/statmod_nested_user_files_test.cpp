// statmod nested on files as R's write.csv and write.csv2 and spreadsheets write them: R's NA,
// quoted headers in either separator, headers with names an analysis cannot use, and cell
// summaries in the European form.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "support/tool_run.h"

namespace {

using nlohmann::json;
using testing_support::ReadTestFile;
using testing_support::ToolRun;

// Runs the command-line tool on small files and checks its exit status, standard output and
// standard error. A typical test writes its text with WriteFile, puts the returned path into one
// argument string and hands that to RunTool. The expected numbers are seldom spelled out: a
// plainly written file with the same values is run first, and the output of the awkward file has
// to agree with it. The tests write the files they read themselves, even where two of them use the
// same name and text, so they share only constant strings and need no order among themselves.
ToolRun RunTool(const std::string& arguments) {
  return testing_support::RunStatmod(arguments);
}

// The returned path is put unquoted into the argument strings, so the name should hold no blank or
// character special to a shell.
std::string WriteFile(const std::string& name, const std::string& text) {
  return testing_support::WriteTestFile(name, text);
}

// As write.csv(d) writes a data frame: the row names first under an empty quoted name, text
// quoted, a missing value NA unquoted. The batch called "NA" is a level; case 5's batch and case
// 8's response are missing.
const char* kWriteCsv =
    "\"\",\"batch\",\"cask\",\"y\"\n"
    "\"1\",\"B1\",\"B1-1\",3.5\n\"2\",\"B1\",\"B1-2\",4.25\n"
    "\"3\",\"NA\",\"NA-1\",5\n\"4\",\"NA\",\"NA-1\",6.5\n"
    "\"5\",NA,\"B2-1\",7\n\"6\",\"B2\",\"B2-1\",8\n"
    "\"7\",\"B2\",\"B2-2\",9.75\n\"8\",\"B2\",\"B2-2\",NA\n";

// The same data frame as write.csv2(d) writes it.
const char* kWriteCsv2 =
    "\"\";\"batch\";\"cask\";\"y\"\n"
    "\"1\";\"B1\";\"B1-1\";3,5\n\"2\";\"B1\";\"B1-2\";4,25\n"
    "\"3\";\"NA\";\"NA-1\";5\n\"4\";\"NA\";\"NA-1\";6,5\n"
    "\"5\";NA;\"B2-1\";7\n\"6\";\"B2\";\"B2-1\";8\n"
    "\"7\";\"B2\";\"B2-2\";9,75\n\"8\";\"B2\";\"B2-2\";NA\n";

// Of the 8 cases, case 5 has no batch and case 8 no response, which leaves 6. Cases 3 and 4 carry
// the quoted "NA" and have to stay; were the quotes ignored, 4 cases would be excluded.
TEST(StatmodNestedUserFiles, RsNaIsAMissingFactorValueAndItsQuotedNaALevel) {
  const std::string path = WriteFile("write_csv.csv", kWriteCsv);
  ToolRun run = RunTool("nested " + path + " --response y --factors batch,cask --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  EXPECT_EQ(document["excludedCaseCount"], 2);
  EXPECT_EQ(document["usedCaseCount"], 6);
  std::vector<std::string> batches;
  for (const json& level : document["levels"]) {
    if (level["factor"] == "batch") batches.push_back(level["label"]);
  }
  // The order matters here: "NA" comes before "B2" in the file but after it in the expected
  // levels. B2 is still a level without cases 5 and 8, because cases 6 and 7 have it.
  EXPECT_EQ(batches, (std::vector<std::string>{"B1", "B2", "NA"}));

  // The report in words has to tell of the same two exclusions that the JSON counts.
  ToolRun text = RunTool("nested " + path + " --response y --factors batch,cask");
  EXPECT_NE(text.out.find("2 cases were left out for a missing value"), std::string::npos)
      << text.out;
}

TEST(StatmodNestedUserFiles, WriteCsv2IsReadWithItsSeparatorAndDecimalComma) {
  const std::string options = " --response y --factors batch,cask --json";
  ToolRun expected = RunTool("nested " + WriteFile("write_csv.csv", kWriteCsv) + options);
  ASSERT_EQ(expected.status, 0) << expected.err;
  const std::string path = WriteFile("write_csv2.csv", kWriteCsv2);

  // Without the two options the file is refused, not guessed at, and the message names the option
  // that helps.
  ToolRun hinted = RunTool("nested " + path + options);
  EXPECT_EQ(hinted.status, 2);
  EXPECT_NE(hinted.err.find("line 1: the header line seems separated by ';', not by ','; read the "
                            "file with ';' as the separator (--separator ';')"),
            std::string::npos)
      << hinted.err;
  // The semicolon is quoted within the argument string because a bare one would end a shell
  // command.
  ToolRun read = RunTool("nested " + path + " --separator ';' --decimal-comma" + options);
  EXPECT_EQ(read.status, 0) << read.err;
  // The outputs are compared as whole strings, so 3,5 has to be read as exactly 3.5, and nothing
  // in the JSON may depend on which of the two files was read.
  EXPECT_EQ(read.out, expected.out);
}

// A spreadsheet's header: an identifier, a long name with blanks and a unit, an empty heading
// over a column of notes, and a name with a digit first.
const char* kSpreadsheet =
    "Sample ID,Tensile Strength (MPa),batch,2nd_op,,y\n"
    "S-1,51.5,A,Ann,ok,3\nS-2,52,A,Bob,,4\nS-3,49,B,Ann,redo,9\nS-4,50.5,B,Bob,,8\n"
    "S-5,47,C,Ann,,1\nS-6,48.25,C,Bob,ok,2\n";

TEST(StatmodNestedUserFiles, AHeaderAsSpreadsheetsWriteItIsReadAndItsUsedNamesChecked) {
  const std::string path = WriteFile("spreadsheet.csv", kSpreadsheet);
  // The same six cases under usable names and in another column order, so agreement also shows
  // that columns are found by name and not by position.
  const std::string plain = WriteFile(
      "plain.csv", "Strength,y,batch\n51.5,3,A\n52,4,A\n49,9,B\n50.5,8,B\n47,1,C\n48.25,2,C\n");
  // Two reference runs, one for each response that the table below analyses with success.
  ToolRun byY = RunTool("nested " + plain + " --response y --factors batch --json");
  ToolRun byStrength = RunTool("nested " + plain + " --response Strength --factors batch --json");
  ASSERT_EQ(byY.status, 0) << byY.err;
  ASSERT_EQ(byStrength.status, 0) << byStrength.err;
  // One run on the spreadsheet file. The expected pointer refers to the output of a reference run
  // above, which has to outlive the table; it is null for a refusal, where only the message is
  // looked at.
  struct Case {
    const char* what;
    std::string arguments;
    int status;
    const std::string* expected;  // standard output, when the status is 0
    const char* message;          // in standard error otherwise
  };
  // Names are matched without regard to case: 'sample id' finds "Sample ID", and the new name Y
  // collides with y, the sixth column. The suggested Tensile_St is the long name with its blank
  // turned into '_' and cut to 10 characters.
  const Case cases[] = {
      {"the columns not used are read whatever their names", "--response y --factors batch", 0,
       &byY.out, ""},
      {"a used name that breaks the rules", "--response 'Tensile Strength (MPa)' --factors batch",
       2, nullptr,
       "--response: column 2 (\"Tensile Strength (MPa)\"): the name is longer than 10 "
       "characters; a column that an analysis uses has a name of 1 to 10 characters, a letter "
       "first, then letters, digits, '_' and '.'; give it another name for this run, for "
       "example with --rename 'Tensile Strength (MPa)=Tensile_St'"},
      {"a used factor that breaks the rules", "--response y --factors 2nd_op", 2, nullptr,
       "--factors: column 4 (\"2nd_op\"): the name does not begin with a letter"},
      {"renamed for the run",
       "--rename 'Tensile Strength (MPa)=Strength' --response Strength --factors batch", 0,
       &byStrength.out, ""},
      {"renames are given one by one, before or after the file",
       "--rename '2nd_op=op' --response y --factors batch --rename 'sample id=id'", 0, &byY.out,
       ""},
      {"a rename without a new name", "--rename 2nd_op --response y --factors batch", 2, nullptr,
       "--rename '2nd_op': give OLD=NEW"},
      {"a rename of a column that is not there",
       "--rename 'Strength=S' --response y --factors batch", 2, nullptr,
       "--rename 'Strength=S': no column is named \"Strength\""},
      {"a rename onto another column's name", "--rename '2nd_op=Y' --response y --factors batch", 2,
       nullptr, "--rename '2nd_op=Y': column 6 (\"y\") is named so already"},
  };
  for (const Case& c : cases) {
    ToolRun run = RunTool("nested " + path + " " + c.arguments + " --json");
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    if (c.status == 0) {
      // Parsed documents are compared, so the layout of the text does not count.
      EXPECT_EQ(json::parse(run.out), json::parse(*c.expected)) << c.what;
    } else {
      EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
      // A refused run must leave standard output empty, not a partial document.
      EXPECT_EQ(run.out, "") << c.what;
    }
  }

  // Batch and batch count as one name, so the factor asked for is ambiguous and the run is refused
  // even though both columns hold the same values. The message quotes the first spelling.
  ToolRun repeated =
      RunTool("nested " + WriteFile("repeated.csv", "y,Batch,batch\n1,a,a\n2,b,b\n3,b,b\n") +
              " --response y --factors batch");
  EXPECT_EQ(repeated.status, 2);
  EXPECT_NE(repeated.err.find("--factors: columns 2 and 3 are both named \"Batch\""),
            std::string::npos)
      << repeated.err;
}

TEST(StatmodNestedUserFiles, ASaveKeepsTheFilesNamesAndTheColumnsNotUsed) {
  const std::string path = WriteFile("spreadsheet.csv", kSpreadsheet);
  const std::string saved = testing_support::TestFile("saved.csv");
  ToolRun run = RunTool("nested " + path +
                        " --rename 'Tensile Strength (MPa)=Strength' --response Strength "
                        "--factors batch --store-residuals resid --save " +
                        saved);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = ReadTestFile(saved);
  // The rename holds for the run only: the saved header has the long name again, keeps the empty
  // heading between 2nd_op and y, and gets resid as its last column.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Sample ID,Tensile Strength (MPa),batch,2nd_op,,y,resid");
  // The leading newline ties the match to the start of a row. It ends at the comma before the
  // residual, whose value is not checked here.
  EXPECT_NE(text.find("\nS-3,49,B,Ann,redo,9,"), std::string::npos) << text;
}

// The route that streams the file into its cells' sums reads NA and names as the cases' route.
TEST(StatmodNestedUserFiles, TheStreamedRouteReadsNaAndNamesAsTheCasesDo) {
  const std::string rFile = WriteFile("write_csv.csv", kWriteCsv);
  const std::string repeated = WriteFile("repeated.csv", "y,Batch,batch\n1,a,a\n2,b,b\n3,b,b\n");
  const std::string spreadsheet = WriteFile("spreadsheet.csv", kSpreadsheet);
  // The 6 used cases fall into 5 cells, since cases 3 and 4 share cask NA-1. Counting case 5,
  // which has no batch, would make a sixth.
  const std::string routeLine =
      "\nThe worksheet was read in one pass into the sums of its 5 cells, holding none of its "
      "columns (--route cases holds them).\n";
  ToolRun cases = RunTool("nested " + rFile + " --response y --factors batch,cask --route cases");
  ToolRun stream = RunTool("nested " + rFile + " --response y --factors batch,cask --route stream");
  ASSERT_EQ(cases.status, 0) << cases.err;
  ASSERT_EQ(stream.status, 0) << stream.err;
  // Apart from the added line about the route, the two reports have to be the same to the last
  // character.
  EXPECT_EQ(stream.out, cases.out + routeLine);

  // Two inputs that are refused: a factor name borne by two columns, and a response name that is
  // too long.
  for (const std::string& arguments :
       {repeated + " --response y --factors batch",
        spreadsheet + " --response 'Tensile Strength (MPa)' --factors batch"}) {
    ToolRun byCases = RunTool("nested " + arguments + " --route cases");
    ToolRun streamed = RunTool("nested " + arguments + " --route stream");
    // The status is pinned to 2 first, because two runs that both succeeded could also agree with
    // each other.
    EXPECT_EQ(byCases.status, 2) << arguments;
    EXPECT_EQ(streamed.status, byCases.status) << arguments;
    EXPECT_EQ(streamed.err, byCases.err) << arguments;
  }
  // A rename is refused on this route, although the route that holds the cases accepts one.
  ToolRun renamed = RunTool("nested " + spreadsheet +
                            " --rename 'Tensile Strength (MPa)=S' --response S --factors batch "
                            "--route stream");
  EXPECT_EQ(renamed.status, 2);
  EXPECT_NE(renamed.err.find("--route stream: --rename needs the cases"), std::string::npos)
      << renamed.err;
}

TEST(StatmodNestedUserFiles, CellSummariesAreReadWithTheSeparatorAndDecimalComma) {
  const std::string cells = "a,b,n,mean,ss\nx,p,3,1.5,2\nx,q,2,2.5,0.5\ny,r,4,3.25,1\ny,s,3,4,2\n";
  // Both the means and the sums of squares have decimal commas here, as in 2,5;0,5 for the cell x,
  // q.
  const std::string european =
      "a;b;n;mean;ss\nx;p;3;1,5;2\nx;q;2;2,5;0,5\ny;r;4;3,25;1\ny;s;3;4;2\n";
  // The files have no column y: with cell summaries the response option does not pick a column
  // from the header.
  const std::string options = " --response y --factors a,b --json";
  ToolRun expected = RunTool("nested --cells " + WriteFile("cells.csv", cells) + options);
  ASSERT_EQ(expected.status, 0) << expected.err;
  const std::string path = WriteFile("cells_eu.csv", european);
  ToolRun read = RunTool("nested --cells " + path + " --separator ';' --decimal-comma" + options);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, expected.out);

  ToolRun hinted = RunTool("nested --cells " + path + options);
  EXPECT_EQ(hinted.status, 2);
  EXPECT_NE(hinted.err.find("seems separated by ';'"), std::string::npos) << hinted.err;
  EXPECT_NE(hinted.err.find("(--separator ';')"), std::string::npos) << hinted.err;
  // The separator and decimal comma are given, so the refusal comes from the rename and not from
  // the header hint tested above.
  ToolRun renamed = RunTool("nested --cells " + path + " --separator ';' --decimal-comma" +
                            " --rename a=c" + options);
  EXPECT_EQ(renamed.status, 2);
  EXPECT_NE(renamed.err.find("--rename: renames the columns of a worksheet of cases"),
            std::string::npos)
      << renamed.err;
}

}  // namespace
