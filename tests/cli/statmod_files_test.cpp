// The files statmod writes (--save, --levels-csv, --emit-cells, the charts): each whole or
// absent, written only over regular files, committed only once every other output of the run is
// written, a saved worksheet keeping every cell the run left alone as it was read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace {

using testing_support::ReadTestFile;
using testing_support::RunCommand;
using testing_support::RunStatmod;
using testing_support::TestFile;
using testing_support::ToolRun;
using testing_support::WriteTestFile;

// The names in a folder that a staged write leaves behind when it fails to clean up.
std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".statmod-") != std::string::npos) left.push_back(name);
  }
  return left;
}

// A folder of the test's own.
std::string Folder(const std::string& name) {
  const std::string folder = TestFile(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A worksheet as European spreadsheets save it, with columns the analysis does not use holding
// what a rewrite would change: 20-digit ids, NaN, -32768, a number below the doubles' range, a
// quoted field with the separator and doubled quotes, NA, a blank cell; CR LF line ends.
const std::string kEuropean =
    "Y;A;B;Id;Note\r\n"
    "1,5;a;x;12345678901234567890;\"hello; world\"\r\n"
    "2,25;a;x;12345678901234567891;NaN\r\n"
    "3;b;x;-32768;1e-400\r\n"
    "4,75;b;y;00042;\"say \"\"hi\"\"\"\r\n"
    "5;b;y;7;NA\r\n"
    "6,5;c;y;8;\r\n";

TEST(StatmodFiles, SaveKeepsEveryCellTheRunDidNotChangeAsItWasRead) {
  const std::string input = WriteTestFile("european.csv", kEuropean);
  const std::string saved = TestFile("saved.csv");
  const std::string options = " --separator ';' --decimal-comma --response Y --factors A,B";
  ToolRun run = RunStatmod("nested " + input + options + " --store-residuals R --save " + saved);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadTestFile(saved),
            "Y;A;B;Id;Note;R\r\n"
            "1,5;a;x;12345678901234567890;\"hello; world\";-0,375\r\n"
            "2,25;a;x;12345678901234567891;NaN;0,375\r\n"
            "3;b;x;-32768;1e-400;0\r\n"
            "4,75;b;y;00042;\"say \"\"hi\"\"\";-0,125\r\n"
            "5;b;y;7;NA;0,125\r\n"
            "6,5;c;y;8;;0\r\n");

  // A column the run replaces is written from its new values, the others as they were.
  ToolRun replaced =
      RunStatmod("nested " + input + options + " --store-residuals Id --overwrite --save " + saved);
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(ReadTestFile(saved),
            "Y;A;B;Id;Note\r\n"
            "1,5;a;x;-0,375;\"hello; world\"\r\n"
            "2,25;a;x;0,375;NaN\r\n"
            "3;b;x;0;1e-400\r\n"
            "4,75;b;y;-0,125;\"say \"\"hi\"\"\"\r\n"
            "5;b;y;0,125;NA\r\n"
            "6,5;c;y;0;\r\n");

  // Headers as spreadsheets write them, the column renamed for the run among them, are saved as
  // they were.
  const std::string sheet = WriteTestFile(
      "headers.csv",
      "Y,Shop (N),\"operator name\",x,x\n1,a,p,1,2\n2,a,q,3,4\n4,b,p,5,6\n6,b,q,7,8\n");
  ToolRun renamed = RunStatmod("nested " + sheet +
                               " --rename 'Shop (N)=Shop' --response Y --factors Shop"
                               " --store-residuals R --save " +
                               saved);
  ASSERT_EQ(renamed.status, 0) << renamed.err;
  EXPECT_EQ(ReadTestFile(saved),
            "Y,Shop (N),\"operator name\",x,x,R\n1,a,p,1,2,-0.5\n2,a,q,3,4,0.5\n4,b,p,5,6,-1\n"
            "6,b,q,7,8,1\n");

  // The same from standard input.
  ToolRun piped = RunCommand("cat " + input + " | " + STATMOD_BINARY + " nested -" + options +
                             " --store-residuals R --save " + saved);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(ReadTestFile(saved).substr(0, 17), "Y;A;B;Id;Note;R\r\n");
  EXPECT_NE(ReadTestFile(saved).find(";12345678901234567890;\"hello; world\";-0,375\r\n"),
            std::string::npos);
}

TEST(StatmodFiles, SaveWritesOnlyOverRegularFilesAndFollowsLinks) {
  const std::string folder = Folder("targets");
  const std::string store = " --store-residuals R --outputs 1 --save ";
  ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0644), 0);
  std::filesystem::create_directories(folder + "/dir");
  const struct {
    std::string target;
    const char* kind;
  } refused[] = {
      {"/dev/full", "a device"}, {folder + "/fifo", "a FIFO"}, {folder + "/dir", "a folder"}};
  for (const auto& c : refused) {
    ToolRun run = RunStatmod("nested" + store + c.target);
    EXPECT_EQ(run.status, 2) << c.target;
    EXPECT_NE(run.err.find("cannot write " + c.target + ": it is " + c.kind), std::string::npos)
        << run.err;
  }
  struct stat fifo;
  ASSERT_EQ(lstat((folder + "/fifo").c_str(), &fifo), 0);
  EXPECT_TRUE(S_ISFIFO(fifo.st_mode)) << "the FIFO is still a FIFO";

  // A link is followed: the file it points to is replaced, keeping its mode and owner, and the
  // link stays a link.
  const std::string real = folder + "/real.csv";
  std::ofstream(real) << "old\n";
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(real.c_str(), 65534, 65534), 0);
  }
  std::filesystem::create_symlink("real.csv", folder + "/link.csv");
  ToolRun linked = RunStatmod("nested" + store + folder + "/link.csv");
  ASSERT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.csv"));
  EXPECT_EQ(ReadTestFile(real).substr(0, 25), "State,City,Store,Price,R\n");
  struct stat replaced;
  ASSERT_EQ(stat(real.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(replaced.st_uid, 65534u);
  }
  EXPECT_TRUE(Temporaries(folder).empty());
}

// Concurrent saves to one path each write a file of their own: every run succeeds and the file
// left is one run's whole text.
TEST(StatmodFiles, ConcurrentSavesEachProduceAWholeFile) {
  const std::string folder = Folder("concurrent");
  const std::string target = folder + "/out.csv";
  std::string line;
  for (int k = 0; k < 8; ++k) {
    line += std::string(STATMOD_BINARY) + " nested --store-residuals R --outputs 1 --save " +
            target + " >/dev/null 2>>" + folder + "/errors.txt || echo failed & ";
  }
  ToolRun run = RunCommand("( " + line + "wait )");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadTestFile(folder + "/errors.txt"), "");
  ToolRun single =
      RunStatmod("nested --store-residuals R --outputs 1 --save " + folder + "/one.csv");
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_EQ(ReadTestFile(target), ReadTestFile(folder + "/one.csv"));
  EXPECT_TRUE(Temporaries(folder).empty());
}

TEST(StatmodFiles, StoresWithoutASaveAreAUsageError) {
  for (const char* option : {"--store-residuals", "--store-components"}) {
    ToolRun run = RunStatmod(std::string("nested ") + option + " R");
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_NE(run.err.find(std::string(option) + ": the stored column is written only by --save"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// A file that cannot be written (here: past the process's file size limit, as on a full disk)
// is exit status 2 with its name, and leaves the file of that name as it was: no part of the
// new one, no temporary beside it. The runs' standard output is never the trouble.
TEST(StatmodFiles, EveryOutputFileThatCannotBeWrittenIsAnErrorAndLeavesTheOldOne) {
  const std::string folder = Folder("full");
  const std::string old = "an older file\n";
  const struct {
    std::string options;
    std::string file;
  } cases[] = {
      {"nested --outputs 1 --levels-csv " + folder + "/levels.csv", folder + "/levels.csv"},
      {"nested --outputs 1 --emit-cells " + folder + "/cells.csv", folder + "/cells.csv"},
      {"nested --outputs 1 --store-residuals R --save " + folder + "/saved.csv",
       folder + "/saved.csv"},
      {"nested --outputs 1,8 --charts " + folder, folder + "/nested-8.svg"},
      {"nested --json --outputs 8 --charts " + folder, folder + "/nested-8.svg"},
      {"samplesize --kind mean --goal power --sd 1 --power 90 --difference 0.5 --outputs 1,8 "
       "--charts " +
           folder,
       folder + "/samplesize-8.svg"},
      {"distribution --family normal --outputs 1,9 --charts " + folder,
       folder + "/distribution-9.svg"},
  };
  for (const auto& c : cases) {
    std::ofstream(c.file) << old;
    // Writes past the limit fail with EFBIG instead of raising SIGXFSZ; standard error goes to
    // the pipe, which the limit does not touch.
    ToolRun run = RunCommand("sh -c 'trap \"\" XFSZ; ulimit -f 0; exec " +
                             std::string(STATMOD_BINARY) + " " + c.options + " 2>&1 >/dev/null'");
    EXPECT_EQ(run.status, 2) << c.options;
    EXPECT_NE(run.out.find("cannot write " + c.file + ": File too large"), std::string::npos)
        << c.options << ": " << run.out;
    EXPECT_EQ(ReadTestFile(c.file), old) << c.options;
    EXPECT_TRUE(Temporaries(folder).empty()) << c.options;
  }
}

// Standard output that cannot be written fails the run before any file replaces its target:
// the input saved over itself stays as it was.
TEST(StatmodFiles, NoFileReplacesItsTargetWhenStandardOutputFails) {
  const std::string folder = Folder("stdout");
  const std::string input = folder + "/input.csv";
  std::ofstream(input, std::ios::binary) << kEuropean;
  for (const char* format : {"", " --json"}) {
    ToolRun run =
        RunCommand(std::string(STATMOD_BINARY) + " nested " + input +
                   " --separator ';' --decimal-comma --response Y --factors A,B"
                   " --store-residuals Y --overwrite --save " +
                   input + " --levels-csv " + folder + "/levels.csv" + format + " >/dev/full");
    EXPECT_EQ(run.status, 2) << format;
    EXPECT_NE(run.err.find("cannot write the output: No space left on device"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadTestFile(input), kEuropean) << format;
    EXPECT_FALSE(std::filesystem::exists(folder + "/levels.csv")) << format;
    EXPECT_TRUE(Temporaries(folder).empty()) << format;
  }
}

// Two outputs of one run may not name the same file; a chart folder is checked without writing a
// file into it.
TEST(StatmodFiles, OutputsOfOneRunNameFilesOfTheirOwn) {
  const std::string folder = Folder("same");
  ToolRun run = RunStatmod("nested --outputs 1 --levels-csv " + folder + "/x.csv --emit-cells " +
                           folder + "/x.csv");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("the run writes " + folder + "/x.csv there already"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder + "/x.csv"));
  std::ofstream(folder + "/.statmod-write-test") << "mine\n";
  ToolRun charts = RunStatmod("nested --outputs 8 --charts " + folder);
  ASSERT_EQ(charts.status, 0) << charts.err;
  EXPECT_EQ(ReadTestFile(folder + "/.statmod-write-test"), "mine\n");
}

// Standard output that cannot be written (a full disk) is exit status 2 with the system's
// reason, for every command and form of output, and the files of the run are not written.
TEST(StatmodFiles, StandardOutputToAFullDiskIsAnErrorForEveryCommand) {
  const std::string folder = Folder("every");
  const std::string cells = folder + "/cells.csv";
  std::ofstream(cells) << "A,B,n,mean,ss\n1,u,2,3.9,1.28\n1,v,1,5,0\n2,w,2,9.125,1.53125\n";
  // Cells of more cases than 32-bit counts hold, which statmod analyses without the record.
  const std::string wide = folder + "/wide.csv";
  std::ofstream(wide) << "A,B,n,mean,ss\na,x,1.7e9,1,1.7e9\na,y,1.7e9,2,2e9\nb,x,1.7e9,5,1.4e9\n"
                         "b,y,1.7e9,7,1.9e9\n";
  const std::string levels = " --levels-csv " + folder + "/levels.csv";
  const std::string commands[] = {
      "nested --outputs 1,2" + levels,
      "nested --json" + levels,
      "nested --cells " + cells + " --response Y --factors A,B" + levels,
      "nested --cells " + wide + " --response Y --factors A,B" + levels,
      "nested --cells " + wide + " --response Y --factors A,B --json" + levels,
      "samplesize --kind mean --goal absolute --sd 1 --precision 0.1",
      "samplesize --kind mean --goal absolute --sd 1 --precision 0.1 --json",
      "distribution --family normal --row 0,1",
      "distribution --family normal --row 0,1 --json",
      "eval NormalCdf 1",
      std::string("explain-fit ") + STATMODS_EXAMPLES_DIR + "/polyfit-record.json",
  };
  for (const std::string& command : commands) {
    const ToolRun run = RunCommand(std::string(STATMOD_BINARY) + " " + command + " >/dev/full");
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.err.find("cannot write the output: No space left on device"), std::string::npos)
        << command << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder + "/levels.csv")) << command;
    EXPECT_TRUE(Temporaries(folder).empty()) << command;
  }
}

}  // namespace
