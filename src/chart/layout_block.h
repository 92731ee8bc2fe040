// The layout block and the frame block that carry a chart's layout between the ChartSpec and
// the host's chart services, field by field, in the same arrangement both ways.
#pragma once

#include <cstdint>

namespace layout_block {

constexpr std::uint32_t kLayoutBlockBytes = 2616;  // 654 ints
constexpr std::uint32_t kFrameBlockBytes = 120;    // 15 doubles

// A run of ints: `count` words from ChartSpec offset `chartOffset` at block offset `block`.
struct IntRun {
  std::uint32_t block;
  std::uint32_t chartOffset;
  std::uint32_t count;
};

constexpr IntRun kIntRuns[] = {
    {0x000, 0x008, 1},
    {0x004, 0x010, 1},
    {0x008, 0x014, 1},  // layout words
    {0x00C, 0x07C, 1},
    {0x010, 0x080, 1},
    {0x014, 0x084, 1},  // frame style, layout words
    {0x018, 0x0A8, 3},
    {0x024, 0x0B4, 3},
    {0x030, 0x0C0, 3},  // axis switches
    {0x03C, 0x08C, 1},
    {0x040, 0x090, 1},
    {0x044, 0x094, 1},  // title raise
    {0x048, 0x0DC, 1},
    // Style tables.
    {0x04C, 0x2C0, 20},
    {0x09C, 0x310, 20},
    {0x0EC, 0x360, 20},
    {0x13C, 0x3B0, 20},
    {0x18C, 0x400, 20},
    {0x1DC, 0x450, 20},
    {0x22C, 0x180, 20},
    {0x27C, 0x1D0, 20},
    {0x2CC, 0x220, 20},
    {0x31C, 0x270, 20},
    {0x36C, 0x4A0, 20},
    {0x3BC, 0x4F0, 20},
    {0x40C, 0x540, 20},
    {0x45C, 0x590, 20},
    {0x4AC, 0x5E4, 20},
    {0x9FC, 0xD64, 1},
    {0xA00, 0xD58, 2},
    {0xA08, 0x774, 4},  // axisLocked
    {0xA18, 0x118, 1},
    {0xA1C, 0x11C, 1},  // label angle
    {0xA20, 0x00C, 1},
    {0xA34, 0x5E0, 1},
};

// Characters carried one per int, sign-extended: the style text and the unit letters.
struct CharRun {
  std::uint32_t block;
  std::uint32_t chartOffset;
  std::uint32_t count;
};

constexpr CharRun kCharRuns[] = {
    {0x4FC, 0x634, 320},  // style text
    {0xA24, 0xE20, 4},    // unit letters
};

// A run of doubles of the frame block.
struct DoubleRun {
  std::uint32_t block;
  std::uint32_t chartOffset;
  std::uint32_t count;
};

constexpr DoubleRun kDoubleRuns[] = {
    {0x00, 0x160, 4},
    {0x20, 0x0E0, 7},
    {0x58, 0xD68, 4},
};

// Block offset of the int or character carried from ChartSpec offset `offset`; -1 when the
// layout block does not carry it.
constexpr long BlockOffsetOf(std::uint32_t offset) {
  for (const IntRun& run : kIntRuns) {
    if (offset >= run.chartOffset && offset < run.chartOffset + 4 * run.count &&
        (offset - run.chartOffset) % 4 == 0) {
      return static_cast<long>(run.block + (offset - run.chartOffset));
    }
  }
  for (const CharRun& run : kCharRuns) {
    if (offset >= run.chartOffset && offset < run.chartOffset + run.count) {
      return static_cast<long>(run.block + 4 * (offset - run.chartOffset));
    }
  }
  return -1;
}

}  // namespace layout_block
