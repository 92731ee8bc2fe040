// statmod's JSON document as it is streamed: one valid document with the fields every module's
// has first, texts that are not UTF-8 written as U+FFFD and noted, and no abort when memory runs
// short.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "support/tool_run.h"

namespace {

using nlohmann::json;
using testing_support::RunCommand;
using testing_support::RunStatmod;
using testing_support::ToolRun;
using testing_support::WriteTestFile;

TEST(StatmodJson, TheDocumentOpensWithTheFieldsOfEveryModule) {
  const struct {
    const char* command;
    const char* opening;
  } cases[] = {
      {"nested --json", "{\"module\":\"nested\",\"status\":0,\"message\":null,"},
      {"samplesize --kind mean --goal absolute --sd 1 --precision 0.1 --json",
       "{\"module\":\"samplesize\",\"status\":0,\"message\":null,"},
      {"distribution --family normal --json",
       "{\"module\":\"distribution\",\"status\":0,\"message\":null,"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunStatmod(c.command);
    ASSERT_EQ(run.status, 0) << c.command << run.err;
    EXPECT_EQ(run.out.rfind(c.opening, 0), 0u) << run.out.substr(0, 80);
    const json document = json::parse(run.out);
    EXPECT_TRUE(document.contains("outputs")) << c.command;
    EXPECT_FALSE(document.contains("notes")) << c.command;
  }
  // The nested document's long arrays, one entry per level and per case (null where left out).
  const std::string path = WriteTestFile("cases.csv", "Y,A\n1,a\n2,a\n,a\n4,b\n6,b\n");
  const ToolRun nested = RunStatmod("nested " + path + " --response Y --factors A --json");
  ASSERT_EQ(nested.status, 0) << nested.err;
  const json document = json::parse(nested.out);
  EXPECT_EQ(document["residuals"], json::parse("[-0.5,0.5,null,-1.0,1.0]"));
  EXPECT_EQ(document["fitted"], json::parse("[1.5,1.5,null,5.0,5.0]"));
  EXPECT_EQ(document["levels"].size(), 2u);
}

// Labels from a worksheet in another encoding: the document stays valid UTF-8, with U+FFFD in
// place of each byte that is not, and says so in its notes and on standard error.
TEST(StatmodJson, TextsThatAreNotUtf8AreReplacedAndNoted) {
  const std::string path =
      WriteTestFile("latin1.csv", "Y,Town\n1,Z\xfcrich\n2,Z\xfcrich\n3,Gen\xe8ve\n5,Gen\xe8ve\n");
  const ToolRun run = RunStatmod("nested " + path + " --response Y --factors Town --json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  EXPECT_EQ(document["levels"][0]["label"], "Gen\xef\xbf\xbdve");
  EXPECT_EQ(document["levels"][1]["label"], "Z\xef\xbf\xbdrich");
  EXPECT_EQ(document["notes"],
            json::parse("[\"bytes that are not UTF-8 in levels were written as U+FFFD\"]"));
  EXPECT_NE(run.err.find("statmod: --json: bytes that are not UTF-8 in levels were written as "
                         "U+FFFD"),
            std::string::npos)
      << run.err;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define STATMODS_WITHOUT_ASAN 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define STATMODS_WITHOUT_ASAN 1
#endif
#endif

#if defined(STATMODS_WITHOUT_ASAN)
// Under a limit on the address space a run with --json ends with its exit status, 2 and a
// message when memory ran out, never by a signal (the address sanitizer reserves more than any
// such limit: not in a sanitized build).
TEST(StatmodJson, ShortMemoryIsAnExitStatusNeverAnAbort) {
  std::string text = "Y,A,B\n";
  for (int i = 0; i < 200000; ++i) {
    text +=
        std::to_string(i % 97) + "," + std::to_string(i % 13) + "," + std::to_string(i % 7) + "\n";
  }
  const std::string path = WriteTestFile("large.csv", text);
  for (const int megabytes : {40, 60, 80, 120, 200}) {
    const ToolRun run = RunCommand("sh -c 'ulimit -v " + std::to_string(megabytes * 1024) +
                                   "; exec " + STATMOD_BINARY + " nested " + path +
                                   " --response Y --factors A,B --json --threads 1' >/dev/null");
    EXPECT_TRUE(run.status == 0 || run.status == 2) << megabytes << " MB: " << run.status;
    if (run.status == 2) {
      EXPECT_NE(run.err, "") << megabytes;
    }
  }
}
#endif

}  // namespace
