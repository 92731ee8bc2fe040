// Constants of the chart builder: axis scaling, element coordinates, texts and labels.
//
// Each name stands for one value wherever it is used. The scaling constants are chosen so that
// the usual ranges come out round: 0..1 by 0.2, 0..250 by 50, a zero-width range at 0 as
// -0.1..0.1; tests/chart/nice_range_test.cpp holds the table.
#pragma once

namespace chart_constants {

// Axis scaling.
constexpr double kHalf = 0.5;          // rounding offset; also the reciprocal of kStep2
constexpr double kTinySpan = 1e-10;    // spans and differences below this count as zero
constexpr double kWidenLow = -0.1;     // a zero-width range moves its low end by this fraction
constexpr double kFine = 10.0;         // fine rounding: tenths of the span's power of ten
constexpr double kCoarse = 0.1;        // 1 / kFine; also the widening fraction of the high end
constexpr int kMaxIntervals = 7;       // most intervals NiceRange chooses (the arrays hold 40)
constexpr double kDivisor3 = 100.0;    // divisors of labels that are not worth a note, besides
constexpr double kDivisor4 = 0.01;     //   kFine and kCoarse: labels carry two more digits
constexpr double kStepBias = 1.0;      // whole units of a time step; the divisor's ratio bias
constexpr double kStep2 = 2.0;         // label format 2 unit; also the minor-tick offset
constexpr double kMonthStep = 1.0;     // step unit of 'M' axes (values counted in months)
constexpr double kQuarterStep = 3.0;   // step unit of 'Q' axes; the ratio high / low above which
                                       //   the minimum drops to 0; the fewest whole intervals
                                       //   preferred
constexpr int kMaxTickPositions = 41;  // tick positions an axis holds (40 intervals)

// Round-off allowed when a computed value is compared with a whole number (a ratio of ten
// that comes out as 9.999999999999998, a count 2.9999999999999996): relative to the value.
constexpr double kRoundOff = 1e-9;

// Element coordinates: fixed point value * kCoordScale + kCoordOffset, truncated; back by
// (integer - kCoordOffset) * kCoordUnscale. kCoordUnscale is also the snapping tolerance of
// interval counts.
constexpr double kCoordScale = 10000.0;
constexpr double kCoordOffset = 1000000.0;
constexpr double kCoordUnscale = 0.0001;

// Label formats.
constexpr double kStep7 = 10.0;  // the step's mantissa is brought to 10..100; whole tens: code 7
constexpr double kStep3 = 4.0;   // code 3
constexpr double kStep5 = 5.0;   // code 5

// Texts: relative chart coordinates run from 0 to 1 across the plot area.
constexpr double kTextHeightUnit = 0.05;    // raise of the title lines per layout unit (0x8C)
constexpr double kLineGapUnit = 0.01;       // line gap per unit of the style word at 0x4A4
constexpr double kTitleBase = 1.08;         // height of the title line above the plot
constexpr double kTitleBaseAlt = 1.08;      // the same in the alternative layout (in z)
constexpr double kLineStep = 1.0;           // line gaps the title rises when a subtitle follows
constexpr double kSubtitleStep = -1.0;      // line gaps from the title to the subtitle
constexpr double kZeroSnap = 1e-9;          // ticks closer to 0 than this and than
constexpr double kZeroSnapRelative = 1e-6;  //   this fraction of the axis length are 0
constexpr double kSide5Offset = 1.0;        // offset of labels, title and second line on side 5
// Text height of an axis's font size unit, across the width and the height of the plot area.
constexpr double kTextHeightScaleX = 0.002;
constexpr double kTextHeightScaleY = 0.00333;
constexpr int kDefaultFontSize = 10;  // font size used when the layout gives none
// Width of one character of a label, in text heights.
constexpr double kCharWidth = 0.62;

constexpr int kDefaultColourMarker = -999;

}  // namespace chart_constants
