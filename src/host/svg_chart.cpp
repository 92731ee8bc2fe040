#include "host/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <vector>

#include "chart/element_kinds.h"

namespace host {
namespace {

namespace layout = chart_spec_layout;
namespace kind = element_kind;

constexpr double kMargin = 16.0;
constexpr double kInset = 8.0;           // the data area's distance from the frame
constexpr double kCharWidthEm = 0.6;     // average advance of a label character, in font sizes
constexpr double kBaselineShift = 0.35;  // from a text's middle to its baseline, in font sizes
constexpr double kTickMarkLength = 5.0;
constexpr double kPointRadius = 3.0;
constexpr double kTextLineHeight = 16.0;
constexpr double kTextLineGap = 8.0;  // from the plot's top to the last text line's baseline
constexpr double kTitleSize = 16.0;
constexpr double kSubtitleSize = 13.0;
constexpr double kNoteSize = 11.0;
constexpr const char* kFontFamily = "DejaVu Sans, Arial, Helvetica, sans-serif";
// A legend entry's sample of its series: a stretch of line this long, then the text.
constexpr double kLegendSampleLength = 32.0;
constexpr double kLegendTextGap = 6.0;

// How the data series of a chart that tells several apart are drawn (series 1 to
// element_kind::kMostSeries): colours that stay apart for readers with the common colour
// vision deficiencies, and dash patterns that tell the series apart in grey as well.
struct SeriesStyle {
  const char* colour;
  const char* dashes;  // the dash array, empty for a solid line
};
constexpr SeriesStyle kSeriesStyles[kind::kMostSeries] = {
    {"#c0392b", ""},     {"#0072b2", "8 4"},     {"#009e73", "2 3"},     {"#7b3294", "10 3 2 3"},
    {"#e69f00", "14 5"}, {"#56b4e9", "4 2 4 6"}, {"#4d4d4d", "2 2 8 2"}, {"#cc79a7", "6 6"},
};
// The plain series: lines in red, sticks in grey.
constexpr SeriesStyle kPlainLine = {"#c0392b", ""};
constexpr SeriesStyle kPlainStick = {"#8c8c8c", ""};

const SeriesStyle* SeriesStyleOf(int series) {
  if (series < 1 || series > kind::kMostSeries) return nullptr;
  return &kSeriesStyles[series - 1];
}

// The stroke attributes of a series' lines.
std::string StrokeOf(const SeriesStyle& style, const char* width) {
  std::string stroke = std::string("stroke=\"") + style.colour + "\" stroke-width=\"" + width + '"';
  if (style.dashes[0] != '\0') stroke += std::string(" stroke-dasharray=\"") + style.dashes + '"';
  return stroke;
}

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Valid UTF-8 with the XML specials escaped; other bytes and control characters become '?'.
std::string XmlText(const std::string& text) {
  std::string out;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          out += c < 0x20 ? '?' : static_cast<char>(c);
      }
      ++i;
      continue;
    }
    std::size_t length = c >= 0xF0 && c <= 0xF4   ? 4
                         : c >= 0xE0              ? 3
                         : c >= 0xC2 && c <= 0xDF ? 2
                                                  : 0;
    bool valid = length > 0 && i + length <= n;
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    if (valid && length == 3) {
      unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
      valid = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
    }
    if (valid && length == 4) {
      unsigned char c1 = static_cast<unsigned char>(text[i + 1]);
      valid = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
    }
    if (valid) {
      out.append(text, i, length);
      i += length;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

// Characters a text shows (UTF-8 continuation bytes do not count).
std::size_t ShownLength(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

struct Box {
  double x0 = std::numeric_limits<double>::max();
  double y0 = std::numeric_limits<double>::max();
  double x1 = std::numeric_limits<double>::lowest();
  double y1 = std::numeric_limits<double>::lowest();
  void Add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

// One axis as the chart scaled it.
struct Axis {
  double minimum = 0.0;
  double length = 1.0;
  bool logarithmic = false;
  double divisor = 1.0;

  // Relative position of a data value, or NaN when it has none.
  double Relative(double value) const {
    if (logarithmic) {
      if (!(value > 0.0)) return std::nan("");
      value = std::log10(value);
    }
    if (length == 0.0 || !std::isfinite(length)) return 0.5;
    return (value - minimum) / length;
  }
  // Relative position of a tick, given in displayed units.
  double TickRelative(double tick) const {
    double value = logarithmic ? tick : tick * divisor;
    if (length == 0.0 || !std::isfinite(length)) return 0.5;
    return (value - minimum) / length;
  }
};

struct TextStyle {
  double size;
  const char* anchor;  // start, middle, end
  bool bold = false;
  bool italic = false;
  bool vertical = false;  // turned a quarter left
  bool hanging = false;   // the point is the text's top, not its middle
};

TextStyle StyleOf(int elementKind, double x, double fontPixels, const StoredChart& chart, int e) {
  const char* sideAnchor = x <= 0.5 ? "end" : "start";
  switch (elementKind) {
    case kind::kStyledText: {
      int size = chart.elementWord(e, 2);
      return {size >= 6 && size <= 48 ? size * 1.0 : kSubtitleSize, "middle",
              chart.elementWord(e, 3) != 0};
    }
    case kind::kTitle:
      return {kTitleSize, "middle", true};
    case kind::kSubtitle:
      return {kSubtitleSize, "middle"};
    case kind::kAxisTitle2: {
      TextStyle style{fontPixels, "middle", true};
      style.vertical = true;
      return style;
    }
    case kind::kAxisTitle1:
    case kind::kAxisTitle3:
      return {fontPixels, "middle", true};
    case kind::kAxisLabels1:
    case kind::kAxisLabels3:
      return {fontPixels, "middle"};
    case kind::kAxisLabels2:
      return {fontPixels, sideAnchor};
    case kind::kDivisorNote1:
      return {kNoteSize, "end", false, true};
    case kind::kDivisorNote2:
      return {kNoteSize, sideAnchor, false, true};
    case kind::kFreeText: {
      TextStyle style{fontPixels, "start"};
      style.hanging = true;
      return style;
    }
    default:
      return {fontPixels, "start"};
  }
}

// The device pixels that hold a mark already, over the clip area and a mark's radius beyond
// it; a mark whose centre lies further out is not seen at all.
class PixelSet {
 public:
  PixelSet() : marked_(static_cast<std::size_t>(kColumns) * kRows, false) {}

  // False when the pixel of (x, y) holds a mark already or a mark there would not be seen;
  // otherwise marks it and gives true.
  bool Insert(double x, double y) {
    if (!(x > -kReach && x < kSvgPlotWidth + kReach && y > -kReach &&
          y < kSvgPlotHeight + kReach)) {
      return false;
    }
    // The pixel of the position as the document writes it, to two decimals, so that the marks
    // are one per pixel of the written coordinates as well.
    const long column = (std::lround(x * 100.0) + kReachHundredths) / 100;
    const long row = (std::lround(y * 100.0) + kReachHundredths) / 100;
    const std::size_t at =
        static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
    if (marked_[at]) return false;
    marked_[at] = true;
    return true;
  }

 private:
  static constexpr double kReach = 2 * kPointRadius + 1;
  static constexpr long kReachHundredths = static_cast<long>(kReach * 100);
  static constexpr int kColumns = static_cast<int>(kSvgPlotWidth + 2 * kReach) + 2;
  static constexpr int kRows = static_cast<int>(kSvgPlotHeight + 2 * kReach) + 2;
  std::vector<bool> marked_;
};

class SvgChart {
 public:
  explicit SvgChart(const StoredChart& chart) : chart_(chart) {
    ChartSpecView description = chart.description();
    for (int a = 0; a < 2; ++a) {
      axes_[a].minimum = description.axisMin(a);
      axes_[a].length = description.axisLength(a);
      axes_[a].logarithmic = description.logScale(a) != 0;
      double divisor = description.axisDivisor(a);
      axes_[a].divisor = divisor != 0.0 && std::isfinite(divisor) ? divisor : 1.0;
    }
    int size = description.axisFontSize(0);
    fontPixels_ = (size > 0 && size <= 48 ? size : kDefaultChartFontSize) * kSvgPixelsPerFontUnit;
    box_.Add(0.0, 0.0);
    box_.Add(kSvgPlotWidth, kSvgPlotHeight);
  }

  std::string Render() {
    DrawGrid();
    DrawStreams();
    body_ << "<rect class=\"frame\" x=\"0\" y=\"0\" width=\"" << Number(kSvgPlotWidth)
          << "\" height=\"" << Number(kSvgPlotHeight)
          << "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
    DrawTicks();
    DrawTexts();
    DrawTextLines();

    const double x = box_.x0 - kMargin;
    const double y = box_.y0 - kMargin;
    const double w = box_.x1 - box_.x0 + 2 * kMargin;
    const double h = box_.y1 - box_.y0 + 2 * kMargin;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(w) << "\" height=\""
        << Number(h) << "\" viewBox=\"" << Number(x) << ' ' << Number(y) << ' ' << Number(w) << ' '
        << Number(h) << "\" font-family=\"" << kFontFamily << "\">\n"
        << "<rect x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" width=\"" << Number(w)
        << "\" height=\"" << Number(h) << "\" fill=\"#ffffff\"/>\n"
        << "<defs><clipPath id=\"plot\"><rect x=\"" << Number(-kPointRadius - 1) << "\" y=\""
        << Number(-kPointRadius - 1) << "\" width=\""
        << Number(kSvgPlotWidth + 2 * kPointRadius + 2) << "\" height=\""
        << Number(kSvgPlotHeight + 2 * kPointRadius + 2) << "\"/></clipPath></defs>\n"
        << body_.str() << "</svg>\n";
    return svg.str();
  }

 private:
  // Positions along the plot (0..1) lie inside the frame by kInset, so that data at the ends
  // of an axis stay off the frame; positions beside the plot keep their distance from it.
  static double Inset(double relative, double size) {
    if (relative < 0.0) return relative * size;
    if (relative > 1.0) return size + (relative - 1.0) * size;
    return kInset + relative * (size - 2 * kInset);
  }
  double PixelX(double relative) const { return Inset(relative, kSvgPlotWidth); }
  double PixelY(double relative) const { return kSvgPlotHeight - Inset(relative, kSvgPlotHeight); }

  // Ticks of an axis whose labels the chart set up; a chart without axes (a message) has none.
  int TickCount(int a) const {
    if (chart_.description().labelSlot(a + 1, layout::kLabelInUse) == 0) return 0;
    double count = chart_.description().tickCount(a);
    if (!(count > 0.0)) return 0;
    return std::min(static_cast<int>(count), layout::kMaxTicks);
  }

  void DrawGrid() {
    body_ << "<g class=\"grid\" stroke=\"#e6e6e6\" stroke-width=\"1\">\n";
    for (int a = 0; a < 2; ++a) {
      for (int i = 0; i < TickCount(a); ++i) {
        double r = axes_[a].TickRelative(chart_.description().ticks(a, i));
        if (!(r >= -1e-9 && r <= 1.0 + 1e-9)) continue;
        if (a == 0) {
          Line(PixelX(r), 0.0, PixelX(r), kSvgPlotHeight, nullptr);
        } else {
          Line(0.0, PixelY(r), kSvgPlotWidth, PixelY(r), nullptr);
        }
      }
    }
    body_ << "</g>\n";
  }

  void DrawTicks() {
    body_ << "<g class=\"ticks\" stroke=\"#333333\" stroke-width=\"1\">\n";
    for (int a = 0; a < 2; ++a) {
      for (int i = 0; i < TickCount(a); ++i) {
        double r = axes_[a].TickRelative(chart_.description().ticks(a, i));
        if (!(r >= -1e-9 && r <= 1.0 + 1e-9)) continue;
        if (a == 0) {
          Line(PixelX(r), kSvgPlotHeight, PixelX(r), kSvgPlotHeight + kTickMarkLength, "tick");
        } else {
          Line(-kTickMarkLength, PixelY(r), 0.0, PixelY(r), "tick");
        }
      }
    }
    body_ << "</g>\n";
  }

  void Line(double x0, double y0, double x1, double y1, const char* cls) {
    body_ << "<line";
    if (cls != nullptr) body_ << " class=\"" << cls << '"';
    body_ << " x1=\"" << Number(x0) << "\" y1=\"" << Number(y0) << "\" x2=\"" << Number(x1)
          << "\" y2=\"" << Number(y1) << "\"/>\n";
  }

  bool DataPoint(int p, double& x, double& y) const {
    x = axes_[0].Relative(chart_.streamValue(p, 0));
    y = axes_[1].Relative(chart_.streamValue(p, 1));
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    x = PixelX(x);
    y = PixelY(y);
    return true;
  }

  void DrawStreams() {
    if (chart_.valuesPerPoint < 2) return;
    body_ << "<g class=\"data\" clip-path=\"url(#plot)\">\n";
    const int points = chart_.streamPointCount();
    int p = 0;
    for (int e = 0; e < chart_.streamElementCount() && p < points; ++e) {
      const int count = std::clamp(chart_.streamElementPoints(e), 0, points - p);
      const int elementKind = chart_.streamElementKind(e);
      double x, y;
      if (elementKind == kind::kStreamScatter &&
          chart_.streamElementFlag(e) == kind::kScatterFlag) {
        // One mark per device pixel: a later point on a pixel that holds a mark already would
        // be drawn where the eye cannot tell it from the first. Marks wholly outside the clip
        // are not drawn either.
        // The marks' paint is the group's, written once for the series.
        PixelSet marked;
        body_ << "<g fill=\"#1f5fa8\" fill-opacity=\"0.75\" stroke=\"#123b6b\" "
                 "stroke-width=\"0.5\">\n";
        const std::string radius = Number(kPointRadius);
        for (int i = 0; i < count; ++i) {
          if (!DataPoint(p + i, x, y) || !marked.Insert(x, y)) continue;
          body_ << "<circle class=\"point\" cx=\"" << Number(x) << "\" cy=\"" << Number(y)
                << "\" r=\"" << radius << "\"/>\n";
        }
        body_ << "</g>\n";
      } else if (count >= 2) {
        const bool stick = elementKind == kind::kStreamStick;
        const SeriesStyle* series = SeriesStyleOf(chart_.streamElementFlag(e));
        const SeriesStyle& style = series != nullptr ? *series : (stick ? kPlainStick : kPlainLine);
        const char* width = stick && series == nullptr ? "1" : "2";
        body_ << "<polyline class=\"" << (stick ? "stick" : "line") << "\" fill=\"none\" "
              << StrokeOf(style, width) << " points=\"";
        DrawVertices(p, count);
        body_ << "\"/>\n";
      }
      p += count;
    }
    body_ << "</g>\n";
  }

  // The vertices of a line, at most four per device pixel column: of a run of consecutive
  // vertices in one column, the first, the lowest, the highest and the last, in their order.
  // The line then covers the same pixels as through every vertex.
  void DrawVertices(int first, int count) {
    bool written = false;
    auto write = [this, &written](double vx, double vy) {
      body_ << (written ? " " : "") << Number(vx) << ',' << Number(vy);
      written = true;
    };
    struct Run {
      double column = 0.0;
      int size = 0;
      double firstX = 0, firstY = 0, lastX = 0, lastY = 0;
      double lowX = 0, lowY = 0, highX = 0, highY = 0;
      int lowAt = 0, highAt = 0;
    } run;
    auto flush = [&run, &write] {
      if (run.size == 0) return;
      write(run.firstX, run.firstY);
      // The extremes in the order they came, each once, then the last vertex.
      const bool lowFirst = run.lowAt <= run.highAt;
      const int firstAt = lowFirst ? run.lowAt : run.highAt;
      const int secondAt = lowFirst ? run.highAt : run.lowAt;
      const double ax = lowFirst ? run.lowX : run.highX, ay = lowFirst ? run.lowY : run.highY;
      const double bx = lowFirst ? run.highX : run.lowX, by = lowFirst ? run.highY : run.lowY;
      if (firstAt != 0 && firstAt != run.size - 1) write(ax, ay);
      if (secondAt != 0 && secondAt != run.size - 1 && secondAt != firstAt) write(bx, by);
      if (run.size > 1) write(run.lastX, run.lastY);
      run.size = 0;
    };
    double x, y;
    for (int i = 0; i < count; ++i) {
      if (!DataPoint(first + i, x, y)) continue;
      const double column = std::floor(x);
      if (run.size > 0 && column != run.column) flush();
      if (run.size == 0) {
        run.column = column;
        run.firstX = x;
        run.firstY = y;
        run.lowX = run.highX = x;
        run.lowY = run.highY = y;
        run.lowAt = run.highAt = 0;
      }
      if (y < run.lowY) {
        run.lowX = x;
        run.lowY = y;
        run.lowAt = run.size;
      }
      if (y > run.highY) {
        run.highX = x;
        run.highY = y;
        run.highAt = run.size;
      }
      run.lastX = x;
      run.lastY = y;
      ++run.size;
    }
    flush();
  }

  void Text(const std::string& text, double x, double y, const TextStyle& style, const char* cls) {
    if (text.empty()) return;
    const double width = static_cast<double>(ShownLength(text)) * kCharWidthEm * style.size;
    const double half = style.size / 2;
    double baseline = style.hanging ? y + style.size : y + kBaselineShift * style.size;
    double left = std::string(style.anchor) == "middle" ? -width / 2
                  : std::string(style.anchor) == "end"  ? -width
                                                        : 0.0;
    if (style.vertical) {
      box_.Add(x - half, y + left);
      box_.Add(x + half, y + left + width);
    } else {
      box_.Add(x + left, baseline - style.size);
      box_.Add(x + left + width, baseline + 0.3 * style.size);
    }
    body_ << "<text class=\"" << cls << "\" x=\"" << Number(x) << "\" y=\""
          << Number(style.vertical ? y : baseline) << "\" font-size=\"" << Number(style.size)
          << "\" text-anchor=\"" << style.anchor << '"';
    if (style.bold) body_ << " font-weight=\"bold\"";
    if (style.italic) body_ << " font-style=\"italic\"";
    if (style.vertical) {
      body_ << " transform=\"rotate(-90 " << Number(x) << ' ' << Number(y) << ") translate(0 "
            << Number(kBaselineShift * style.size) << ")\"";
    }
    body_ << " fill=\"#1a1a1a\">" << XmlText(text) << "</text>\n";
  }

  void DrawTexts() {
    for (int e = 0; e < chart_.elementCount(); ++e) {
      const int elementKind = chart_.elementKind(e);
      const int first = chart_.firstPointOf(e);
      for (int i = 0; i < chart_.elementPointCount(e); ++i) {
        const int p = first + i;
        if (p >= chart_.pointCount()) return;
        const double x = chart_.pointValue(p, 0);
        const double y = chart_.pointValue(p, 1);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        TextStyle style = StyleOf(elementKind, x, fontPixels_, chart_, e);
        if (elementKind == kind::kLegendEntry) {
          DrawLegendEntry(chart_.text(p), PixelX(x), PixelY(y), style,
                          static_cast<int>(chart_.pointValue(p, 4)));
          continue;
        }
        double px = PixelX(x);
        if (elementKind == kind::kFreeText && style.hanging) px += 4.0;
        double py = PixelY(y);
        if (elementKind == kind::kFreeText && style.hanging) py += 4.0;
        Text(chart_.text(p), px, py, style, elementKind <= kind::kAxisTitle3 ? "title" : "label");
      }
    }
  }

  // A sample of the series' line, then the text; a series without a style has no sample.
  void DrawLegendEntry(const std::string& text, double x, double y, const TextStyle& style,
                       int series) {
    const SeriesStyle* seriesStyle = SeriesStyleOf(series);
    if (seriesStyle != nullptr) {
      body_ << "<line class=\"legend-sample\" x1=\"" << Number(x) << "\" y1=\"" << Number(y)
            << "\" x2=\"" << Number(x + kLegendSampleLength) << "\" y2=\"" << Number(y) << "\" "
            << StrokeOf(*seriesStyle, "2") << "/>\n";
      box_.Add(x, y);
    }
    Text(text, x + kLegendSampleLength + kLegendTextGap, y, style, "legend");
  }

  void DrawTextLines() {
    std::vector<std::string> lines;
    for (int line = 1; line <= layout::kTextLines; ++line) {
      std::string text = chart_.textLine(line);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (!text.empty()) lines.push_back(text);
    }
    const int count = static_cast<int>(lines.size());
    TextStyle style{fontPixels_, "start"};
    for (int j = 0; j < count; ++j) {
      double baseline = -kTextLineGap - (count - 1 - j) * kTextLineHeight;
      // Text(...) takes the text's middle.
      Text(lines[static_cast<std::size_t>(j)], 0.0, baseline - kBaselineShift * style.size, style,
           "textline");
    }
  }

  const StoredChart& chart_;
  Axis axes_[2];
  double fontPixels_;
  Box box_;
  std::ostringstream body_;
};

}  // namespace

std::string RenderChartSvg(const StoredChart& chart) {
  return SvgChart(chart).Render();
}

}  // namespace host
