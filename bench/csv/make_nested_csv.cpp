// Writes the nested three-factor CSV worksheet of make_nested_csv.py (columns y, a, b, c: 20
// levels of a, 10 of b within each a, 5 of c within each b, cases at random, y = 100 + a +
// b / 2 + c / 4 + N(0, 1) with 10 decimals), fast enough for 10^8 rows: the rows are made in
// blocks on every core, each block from a generator seeded by its number, and written in order,
// so that the file is the same whatever the number of threads. (Its random numbers are not the
// Python script's: the two files have the same layout, not the same rows.)
// Usage: make_nested_csv ROWS FILE
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint64_t kRowsPerBlock = 1u << 18;
constexpr std::uint64_t kSeed = 12345;

// The rows [first, first + count) of the file.
std::string MakeRows(std::uint64_t block, std::uint64_t count) {
  std::mt19937_64 random(kSeed * 1000003u + block);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::string text;
  text.reserve(count * 24);
  char buffer[64];
  for (std::uint64_t i = 0; i < count; ++i) {
    const int a = static_cast<int>(random() % 20);
    const int b = static_cast<int>(random() % 10);
    const int c = static_cast<int>(random() % 5);
    const double y = 100.0 + a + 0.5 * b + 0.25 * c + noise(random);
    char* end = std::to_chars(buffer, buffer + sizeof buffer, y, std::chars_format::fixed, 10).ptr;
    *end++ = ',';
    end = std::to_chars(end, buffer + sizeof buffer, a).ptr;
    *end++ = ',';
    end = std::to_chars(end, buffer + sizeof buffer, b).ptr;
    *end++ = ',';
    end = std::to_chars(end, buffer + sizeof buffer, c).ptr;
    *end++ = '\n';
    text.append(buffer, end);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_nested_csv ROWS FILE\n");
    return 2;
  }
  const std::uint64_t rows = std::strtoull(argv[1], nullptr, 10);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::fputs("y,a,b,c\n", out);
  const std::uint64_t blocks = (rows + kRowsPerBlock - 1) / kRowsPerBlock;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  // Blocks are made a round of `threads` at a time and written in order.
  for (std::uint64_t round = 0; round < blocks; round += threads) {
    const std::uint64_t inRound = std::min<std::uint64_t>(threads, blocks - round);
    std::vector<std::string> texts(inRound);
    std::vector<std::thread> pool;
    for (std::uint64_t k = 0; k < inRound; ++k) {
      pool.emplace_back([&texts, k, round, rows] {
        const std::uint64_t block = round + k;
        const std::uint64_t first = block * kRowsPerBlock;
        texts[k] = MakeRows(block, std::min(kRowsPerBlock, rows - first));
      });
    }
    for (std::thread& thread : pool) thread.join();
    for (const std::string& text : texts) std::fwrite(text.data(), 1, text.size(), out);
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
