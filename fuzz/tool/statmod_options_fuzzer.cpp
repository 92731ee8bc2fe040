// Fuzzes statmod's command line: any words after a subcommand give exit status 0, 1 or 2 (with
// a message for 2), never a crash, a sanitizer report or a signal.
//
// The input is the subcommand's number (its first byte) and then the words, one a line. Each
// run is a child process of its own, so that one run's options never carry over into the next
// (the module commands keep their options between parses) and a crash ends only the child,
// which the fuzzer then reports as its own. The child works in a folder of its own, holding a
// worksheet and a cells file to read; a word with a '/' or ".." is replaced, so that nothing
// outside that folder is read or written.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/tool_main.h"

namespace {

constexpr std::size_t kMostWords = 24;
constexpr std::size_t kLongestWord = 200;

const char* const kSubcommands[] = {"nested", "samplesize", "distribution", "eval", "explain-fit"};

std::string folder;

void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(folder + "/" + name, std::ios::binary) << text;
}

// The folder and the files the runs may read, made once; everything else in it is removed after
// each run.
void Prepare() {
  if (!folder.empty()) return;
  char name[] = "/tmp/statmod-options-fuzz-XXXXXX";
  if (::mkdtemp(name) == nullptr) std::abort();
  folder = name;
  WriteFile("w.csv", "Y,A,B\n3.1,1,u\n4.7,1,u\n5,1,v\n,2,u\n8.25,2,w\n10,2,w\n1,3,u\n2,3,u\n");
  WriteFile("c.csv", "A,B,n,mean,ss\n1,u,2,3.9,1.28\n1,v,1,5,0\n2,w,2,9.125,1.53125\n");
  WriteFile("r.json", "{}");
}

void RemoveOutputs() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name == "w.csv" || name == "c.csv" || name == "r.json" || name == "stderr.txt") continue;
    std::filesystem::remove_all(entry.path(), error);
  }
}

std::vector<std::string> Words(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 1; i < size && words.size() < kMostWords; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      words.push_back(word);
      word.clear();
    } else if (c != '\0' && word.size() < kLongestWord) {
      word += c;
    }
  }
  if (!word.empty() && words.size() < kMostWords) words.push_back(word);
  for (std::string& w : words) {
    if (w.find('/') != std::string::npos || w.find("..") != std::string::npos) w = "x";
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Prepare();
  std::vector<std::string> words = Words(data, size);
  words.insert(words.begin(), kSubcommands[data[0] % (sizeof kSubcommands / sizeof *kSubcommands)]);
  words.insert(words.begin(), "statmod");

  const std::string errors = folder + "/stderr.txt";
  const pid_t child = ::fork();
  if (child < 0) std::abort();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(100);
    const int none = ::open("/dev/null", O_RDWR);
    const int log = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (none < 0 || log < 0) ::_exit(100);
    ::dup2(none, STDIN_FILENO);
    ::dup2(none, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int status = statmod_cli::RunTool(static_cast<int>(words.size()), argv.data());
    std::fflush(nullptr);
    ::_exit(status);
  }
  int raw = 0;
  while (::waitpid(child, &raw, 0) < 0) {
  }
  std::ifstream log(errors);
  const std::string err((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const bool sanitizer = err.find("runtime error:") != std::string::npos ||
                         err.find("ERROR: AddressSanitizer") != std::string::npos ||
                         err.find("ERROR: LeakSanitizer") != std::string::npos;
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  const bool usage = status == 2;
  if (!WIFEXITED(raw) || status > 2 || sanitizer || (usage && err.empty())) {
    std::fprintf(stderr, "statmod");
    for (std::size_t k = 1; k < words.size(); ++k) std::fprintf(stderr, " '%s'", words[k].c_str());
    std::fprintf(stderr, "\nended %s %d%s\n%s\n", WIFEXITED(raw) ? "with status" : "by signal",
                 WIFEXITED(raw) ? status : WTERMSIG(raw),
                 usage && err.empty() ? " without a message" : "", err.c_str());
    std::abort();
  }
  RemoveOutputs();
  return 0;
}
