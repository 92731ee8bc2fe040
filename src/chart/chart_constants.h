// Constants of the chart builder: axis scaling, element coordinates, texts and labels.
//
// Each name stands for one role. Two roles that happen to share a value have a name each, so
// that either can change alone. The scaling constants are chosen so that the usual ranges come
// out round: 0..1 by 0.2, 0..250 by 50, a zero-width range at 0 as -0.1..0.1;
// tests/chart/nice_range_test.cpp holds the table.
#pragma once

namespace chart_constants {

// Rounding to the nearest whole number: this is added before the value is floored or truncated.
constexpr double kRoundingOffset = 0.5;

// Round-off allowed when a computed value is compared with a whole number (a ratio of ten
// that comes out as 9.999999999999998, a count 2.9999999999999996): relative to the value.
constexpr double kRoundOff = 1e-9;

// Axis scaling. NiceRange works in units of H, the power of ten at or below the span.
constexpr double kDefaultLow = 0.0;  // the range of an axis given neither limit
constexpr double kDefaultHigh = 1.0;
constexpr double kTinySpan = 1e-10;  // a range narrower than this has zero width
constexpr double kWidenLow = -0.1;   // a zero-width range moves its low end by this fraction of
constexpr double kWidenHigh = 0.1;   //   its magnitude, and its high end by this one
constexpr double kZeroRangeHalfWidth = 0.1;  // a zero-width range at 0 becomes -0.1..0.1
// Limits and ticks are rounded to tenths of a unit: multiplied by kFineUnitsPerUnit, rounded to
// a whole number and multiplied by kFineUnit. The finer interval counts are those of steps of a
// tenth of the step units, kFineUnit times each.
constexpr double kFineUnitsPerUnit = 10.0;
constexpr double kFineUnit = 0.1;
constexpr double kFineLowEndLimit = 10.0;  // a low end closer to 0 than this many units is rounded
                                           //   to tenths, a farther one to whole units
constexpr double kDropToZeroRatio = 3.0;   // the minimum drops to 0 when the rounded high end is
                                           //   more than this many times the rounded low end
constexpr int kMaxIntervals = 7;           // most intervals NiceRange chooses (the arrays hold 40)
constexpr double kFewestPreferredIntervals = 3.0;  // the largest whole interval count is chosen
                                                   //   when it is at least this
constexpr double kCountSnapTolerance = 0.0001;     // a finer interval count this close to a whole
                                                   //   number is taken as that number
constexpr double kFineCeilingSlack = 1e-10;        // forgiven when a tick is rounded up to tenths
constexpr double kEndMatchTolerance = 1e-10;  // a rounded end tick this close to the data's end
                                              //   needs no factor back to data units
constexpr double kNoFactor = 1.0;  // the factor, and the divisor, that leave the ticks as they are
// Factors that the tick labels carry as one or two more digits rather than with a divisor note.
constexpr double kQuietDivisors[] = {0.1, 10.0, 100.0, 0.01};

// Time axes: 'M' and 'Q' step in whole units of their own.
constexpr double kMonthStep = 1.0;     // step unit of 'M' axes (values counted in months)
constexpr double kQuarterStep = 3.0;   // step unit of 'Q' axes
constexpr double kTimeStepBias = 1.0;  // the step is (floor((span / n - bias) / unit) + bias) units

// Ticks.
constexpr int kMaxTickPositions = 41;     // tick positions an axis holds (40 intervals)
constexpr int kMinorTicksPerDecade = 9;   // on a logarithmic axis with minor ticks
constexpr double kMinorTickOffset = 2.0;  // a linear axis has this many fewer minor ticks than
                                          //   tick positions

// Element coordinates: fixed point value * kCoordScale + kCoordOffset, truncated; back by
// (integer - kCoordOffset) * kCoordUnscale.
constexpr double kCoordScale = 10000.0;
constexpr double kCoordOffset = 1000000.0;
constexpr double kCoordUnscale = 0.0001;

// Label formats. A tick step is scaled by a power of ten to a mantissa of two leading digits
// (kMantissaLow up to ten times that); the first of the units below of which the mantissa is a
// whole multiple gives the format code, and code 1 stands for none of them.
constexpr double kMantissaLow = 10.0;  // a mantissa below this is raised by kMantissaRaise
constexpr double kMantissaRaise = 10.0;
constexpr double kFormat7Unit = 10.0;  // code 7: a step of one significant digit
constexpr double kFormat4Unit = 3.0;   // code 4
constexpr double kFormat3Unit = 4.0;   // code 3
constexpr double kFormat5Unit = 5.0;   // code 5
constexpr double kFormat2Unit = 2.0;   // code 2

// Texts: relative chart coordinates run from 0 to 1 across the plot area.
constexpr double kPlotCentre = 0.5;          // texts centred across the plot sit here
constexpr double kPlotTop = 1.0;             // the top edge of the plot area
constexpr double kTextHeightUnit = 0.05;     // raise of the title lines per layout unit (0x8C)
constexpr double kLineGapUnit = 0.01;        // line gap per unit of the style word at 0x4A4
constexpr double kTitleY = 1.08;             // height of the title line above the plot
constexpr double kTitleZAlternative = 1.08;  // its z in the alternative layout, which places the
                                             //   title lines by z at the plot's top
constexpr double kLineStep = 1.0;            // line gaps the title rises when a subtitle follows
constexpr double kSubtitleStep = -1.0;       // line gaps from the title to the subtitle
constexpr double kZeroSnap = 1e-9;           // ticks closer to 0 than this and than
constexpr double kZeroSnapRelative = 1e-6;   //   this fraction of the axis length are 0
constexpr double kSide5Offset = 1.0;         // offset of labels, title and second line on side 5
// Text height of an axis's font size unit, across the width and the height of the plot area.
constexpr double kTextHeightScaleX = 0.002;
constexpr double kTextHeightScaleY = 0.00333;
constexpr int kDefaultFontSize = 10;  // font size used when the layout gives none
// Width of one character of a label, in text heights.
constexpr double kCharWidth = 0.62;

constexpr int kDefaultColourMarker = -999;

}  // namespace chart_constants
