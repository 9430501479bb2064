// The plot writer: a pixel canvas with lines, rectangles and the game's font, the chart laid out
// on it, and PNG output through the engine's image writer.
#include "balance/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/NumberFormat.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace {
// Turns the data collected by the add and set calls into an RGBA image. Render first finds the
// value range of the lines, levels and bars, rounds it to neat axes, and builds two mappings from
// values to pixels that the later drawing shares. Everything then goes through Canvas, whose
// shapes and glyphs all end in one clipped blend, so later drawing covers earlier: grid, then
// bars, levels, lines and finally the axes. Data must be added before render, which changes
// nothing in the Plot and can be repeated. Saving a PNG renders once and flips the rows.
constexpr Plot::Colour kInk = 0x202020, kAxis = 0x505050, kGrid = 0xe4e4e4;
constexpr int kTitleSize = 22, kLabelSize = 15, kTickSize = 13;
constexpr int kLeft = 90, kTop = 60, kBottom = 80;  // margins, pixels
constexpr int kRight = 30, kRightForLevels = 150;   // level names need room
constexpr int kTicks = 6;                           // about this many per axis

// The font is loaded at the first call and the static pointer keeps it alive for the rest of the
// run, so callers may use the raw pointer freely. It can be null, and both text methods check for
// that, which leaves a chart without words rather than a failure.
engine::Font* ChartFont() {
    static const std::shared_ptr<engine::Font> font = engine::Font::defaultFont();
    return font.get();
}

// Works in pixels with row 0 at the top. The buffer starts with every byte at 255, which is opaque
// white.
class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255) {}

    // Pixels outside the image are dropped here, so callers can draw past the edges without
    // checking. Alpha must not exceed 1, or a channel could leave 0..255. The fourth byte is left
    // alone, so the image stays opaque whatever is drawn.
    void blend(int x, int y, Plot::Colour colour, float alpha) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.0f) return;
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        const int channel[3] = {static_cast<int>(colour >> 16) & 255,
                                static_cast<int>(colour >> 8) & 255,
                                static_cast<int>(colour) & 255};
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(std::lround(p[c] + (channel[c] - p[c]) * alpha));
    }
    // Both corners are included and may come in either order: from 10 to 12 fills three columns.
    void fill(int x0, int y0, int x1, int y1, Plot::Colour colour) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
                blend(x, y, colour, 1.0f);
        }
    }
    // A line `thickness` pixels wide; `dash` > 0 leaves gaps of that many pixels.
    void line(double x0, double y0, double x1, double y1, Plot::Colour colour, int thickness,
              int dash = 0) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        // One step per pixel of length, rounded up, keeps neighbouring samples at most a pixel
        // apart, so the line has no holes. The minimum of 1 avoids dividing by zero when both ends
        // coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(length)));
        for (int i = 0; i <= steps; ++i) {
            // With a dash of 6, steps 0 to 5 are drawn, 6 to 11 skipped, and so on.
            if (dash > 0 && (i / dash) % 2 == 1) continue;
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // The two halves are rounded differently so that even widths come out right: thickness
            // 2 covers x - 1 to x, thickness 3 covers x - 1 to x + 1.
            fill(x - thickness / 2, y - thickness / 2, x + (thickness - 1) / 2,
                 y + (thickness - 1) / 2, colour);
        }
    }
    // Width in pixels of text drawn at `size`.
    static int textWidth(const std::string& text, int size) {
        engine::Font* font = ChartFont();
        if (!font) return 0;
        float width = 0;
        for (char32_t c : engine::decodeUtf8(text))
            width += font->advance(c) * static_cast<float>(size);
        return static_cast<int>(std::lround(width));
    }
    // anchor 0: x is the left end, 0.5 the middle, 1 the right end; y is the baseline.
    void text(const std::string& text, int x, int y, int size, Plot::Colour colour,
              float anchor = 0.0f) {
        engine::Font* font = ChartFont();
        if (!font) return;
        // The pen starts left of x by the anchored share of the width. textWidth adds up the same
        // advances as the loop below; if the two differed, centred and right-aligned text would
        // drift.
        float pen = static_cast<float>(x) - anchor * static_cast<float>(textWidth(text, size));
        const int bake = engine::Font::bakeSizeFor(static_cast<float>(size));
        // Glyphs come from the atlas at the baked size and are scaled to the wanted one. Advances
        // are multiplied by the size itself, so they need no such correction.
        const float scale = static_cast<float>(size) / static_cast<float>(bake);
        for (char32_t c : engine::decodeUtf8(text)) {
            const engine::AtlasGlyph g = font->glyph(c, bake);
            // An empty glyph draws nothing but still moves the pen, which keeps the gaps between
            // words.
            if (!g.empty) drawGlyph(*font->atlas(), g, pen, static_cast<float>(y), scale, colour);
            pen += font->advance(c) * static_cast<float>(size);
        }
    }
    std::vector<std::uint8_t> take() { return std::move(pixels_); }

  private:
    // Samples the atlas's coverage (its alpha) at the nearest texel.
    void drawGlyph(const engine::Texture& atlas, const engine::AtlasGlyph& g, float penX,
                   float baseline, float scale, Plot::Colour colour) {
        // The glyph's box is relative to the pen and the baseline, in baked pixels. Rounding up
        // keeps a partly covered last column or row.
        const int w = static_cast<int>(std::ceil((g.x1 - g.x0) * scale));
        const int h = static_cast<int>(std::ceil((g.y1 - g.y0) * scale));
        const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                // The half pixel samples at the centre of each target pixel. The clamp below keeps
                // a coordinate at the atlas's far edge from reading beyond its last texel.
                const float u = g.u0 + (g.u1 - g.u0) * (static_cast<float>(i) + 0.5f) / w;
                const float v = g.v0 + (g.v1 - g.v0) * (static_cast<float>(j) + 0.5f) / h;
                const int tx = std::clamp(static_cast<int>(u * aw), 0, atlas.width() - 1);
                const int ty = std::clamp(static_cast<int>(v * ah), 0, atlas.height() - 1);
                const std::uint8_t coverage =
                    atlas.pixels()[(static_cast<std::size_t>(ty) * atlas.width() + tx) * 4 + 3];
                blend(static_cast<int>(std::lround(penX + g.x0 * scale)) + i,
                      static_cast<int>(std::lround(baseline + g.y0 * scale)) + j, colour,
                      coverage / 255.0f);
            }
        }
    }

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// A step of 1, 2 or 5 times a power of ten giving about kTicks ticks over the span.
double NiceStep(double span) {
    // Written as a negation so that NaN gives 1 as well as zero and negative spans, since the
    // logarithm below needs a positive number.
    if (!(span > 0)) return 1;
    const double raw = span / kTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // A span of 100 gives raw 16.7 and power 10; 1 x 10 is too small, so the step is 20. A span of
    // 50 gives raw 8.3 and power 1, beyond 5, so it falls through to 10.
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10 * power;
}

// The step, not the value, sets the decimals, so all ticks of one axis look alike: none from a
// step of 1, one from 0.1, two below that.
std::string TickText(double value, double step) {
    if (step >= 1) return engine::formatN0(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", step >= 0.1 ? 1 : 2, value);
    return text;
}

struct Axis {
    double low = 0, high = 1, step = 1;
};

// Widens the range outwards to multiples of the step, so both ends carry a tick: 0 to 37 gives
// step 10 and an axis from 0 to 40. An empty range is stretched by 1 first, because render divides
// by high - low. `whole` keeps the step from dropping below 1.
Axis NiceAxis(double low, double high, bool whole) {
    if (high <= low) high = low + 1;
    const double step = std::max(NiceStep(high - low), whole ? 1.0 : 0.0);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}
}  // namespace

Plot::Plot(std::string title, std::string xLabel, std::string yLabel)
    : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)) {}

void Plot::addLine(Line line) {
    lines_.push_back(std::move(line));
}

void Plot::addLevel(double y, std::string label) {
    levels_.emplace_back(y, std::move(label));
}

// Sets both flags at once, so a second call replaces the first rather than adding to it.
void Plot::wholeNumbers(bool x, bool y) {
    wholeX_ = x;
    wholeY_ = y;
}

// Replaces earlier bars. An empty list puts the chart back to a numeric x axis.
void Plot::setBars(std::vector<Bar> bars, Colour colour) {
    bars_ = std::move(bars);
    barColour_ = colour;
}

std::vector<std::uint8_t> Plot::render(int width, int height) const {
    Canvas canvas(width, height);
    const int x0 = kLeft, x1 = width - (levels_.empty() ? kRight : kRightForLevels),
              y0 = height - kBottom, y1 = kTop;
    // The y range starts at 0 to 1 and only grows, so zero is always on the axis. The x range
    // instead takes its first point as it is, through anyX, so races from 1 to 40 are not forced
    // to begin at 0.
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
    bool anyX = false;
    for (const Line& line : lines_) {
        for (auto [x, y] : line.points) {
            xLow = anyX ? std::min(xLow, x) : x;
            xHigh = anyX ? std::max(xHigh, x) : x;
            anyX = true;
            yLow = std::min(yLow, y);
            yHigh = std::max(yHigh, y);
        }
    }
    for (const auto& [y, label] : levels_) {
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
    }
    for (const Bar& bar : bars_) {
        if (bar.value) yHigh = std::max(yHigh, *bar.value);
    }
    const Axis ya = NiceAxis(yLow, yHigh, wholeY_);
    const Axis xa = bars_.empty() ? NiceAxis(xLow, xHigh, wholeX_) : Axis{};
    // Pixel rows grow downwards, so py subtracts. At height 520 the plot runs from row 440 up to
    // row 60, and on an axis of 0 to 40 the value 10 lands at 440 - 0.25 x 380 = 345.
    auto px = [&](double x) { return x0 + (x - xa.low) / (xa.high - xa.low) * (x1 - x0); };
    auto py = [&](double y) { return y0 - (y - ya.low) / (ya.high - ya.low) * (y0 - y1); };

    // Repeated adding gathers rounding error; the extra half step keeps the last tick from being
    // lost to it.
    for (double y = ya.low; y <= ya.high + ya.step / 2; y += ya.step) {
        const int row = static_cast<int>(std::lround(py(y)));
        canvas.line(x0, row, x1, row, kGrid, 1);
        canvas.line(x0 - 5, row, x0, row, kAxis, 1);
        canvas.text(TickText(y, ya.step), x0 - 8, row + kTickSize / 3, kTickSize, kInk, 1.0f);
    }
    if (bars_.empty()) {
        for (double x = xa.low; x <= xa.high + xa.step / 2; x += xa.step) {
            const int column = static_cast<int>(std::lround(px(x)));
            canvas.line(column, y0, column, y0 + 5, kAxis, 1);
            canvas.text(TickText(x, xa.step), column, y0 + 8 + kTickSize, kTickSize, kInk, 0.5f);
        }
    } else {
        // Bars share the width equally and each fills about 64% of its slot. At width 900 without
        // levels, six bars get 130 pixels each: the first is centred at 155 and reaches 41 pixels
        // to either side.
        const double slot = static_cast<double>(x1 - x0) / static_cast<double>(bars_.size());
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            const Bar& bar = bars_[i];
            const int middle = static_cast<int>(std::lround(x0 + slot * (i + 0.5)));
            const int half = static_cast<int>(slot * 0.32);
            canvas.text(bar.label, middle, y0 + 8 + kTickSize, kTickSize, kInk, 0.5f);
            canvas.text(bar.sublabel, middle, y0 + 14 + 2 * kTickSize, kTickSize, kAxis, 0.5f);
            if (!bar.value) {
                canvas.text(bar.missingText, middle, y0 - 8, kTickSize, kRed, 0.5f);
                continue;
            }
            const int top = static_cast<int>(std::lround(py(*bar.value)));
            // A value of 0 puts top at y0, and fill then paints two rows, which the axis line
            // drawn later covers.
            canvas.fill(middle - half, top, middle + half, y0 - 1, barColour_);
            // The step passed here only picks the format: 40 prints without decimals, 7.5 with
            // one.
            canvas.text(TickText(*bar.value, *bar.value == std::floor(*bar.value) ? 1 : 0.1),
                        middle, top - 6, kTickSize, kInk, 0.5f);
        }
    }
    // From the lowest up, each name pushed above the one below it when their levels are close.
    std::vector<std::pair<double, std::string>> levels = levels_;
    std::sort(levels.begin(), levels.end());
    int labelRow = height;
    for (const auto& [y, label] : levels) {
        const double row = py(y);
        canvas.line(x0, row, x1, row, kGrey, 1, 6);
        // Labels move but the dashed lines stay at their true values. With lines at rows 300 and
        // 295, the first label sits at 304 and the second, wanting 299, is pushed up to 289.
        // Starting from the image height leaves the lowest label where it belongs.
        labelRow = std::min(static_cast<int>(row) + kTickSize / 3, labelRow - kTickSize - 2);
        canvas.text(label, x1 + 6, labelRow, kTickSize, kGrey);
    }
    int legendY = kTop + kLabelSize;
    for (const Line& line : lines_) {
        for (std::size_t i = 1; i < line.points.size(); ++i)
            canvas.line(px(line.points[i - 1].first), py(line.points[i - 1].second),
                        px(line.points[i].first), py(line.points[i].second), line.colour, 2);
        // One point makes no segment, so it is drawn as a 5 pixel square to stay visible.
        if (line.points.size() == 1)
            canvas.fill(static_cast<int>(px(line.points[0].first)) - 2,
                        static_cast<int>(py(line.points[0].second)) - 2,
                        static_cast<int>(px(line.points[0].first)) + 2,
                        static_cast<int>(py(line.points[0].second)) + 2, line.colour);
        // A line without a name is still drawn but takes no legend row.
        if (line.name.empty()) continue;
        canvas.fill(x0 + 12, legendY - 9, x0 + 26, legendY, line.colour);
        canvas.text(line.name, x0 + 32, legendY, kTickSize, kInk);
        legendY += kTickSize + 6;
    }
    canvas.line(x0, y0, x1, y0, kAxis, 2);
    canvas.line(x0, y0, x0, y1, kAxis, 2);
    canvas.text(title_, width / 2, kTop / 2 + kTitleSize / 3, kTitleSize, kInk, 0.5f);
    canvas.text(yLabel_, 12, kTop - 12, kLabelSize, kInk);
    canvas.text(xLabel_, (x0 + x1) / 2, height - 18, kLabelSize, kInk, 0.5f);
    // Moves the pixels out, so the canvas must not be drawn on after this.
    return canvas.take();
}

bool Plot::writePng(const std::string& path, std::string* error, int width, int height) const {
    std::vector<std::uint8_t> top = render(width, height);
    // The image writer takes rows from the bottom, as GL reads frames back.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(top.size());
    // Row 0 goes to row height - 1 and so on; without this flip the saved chart would stand on its
    // head.
    for (int y = 0; y < height; ++y)
        std::copy_n(&top[static_cast<std::size_t>(y) * rowBytes], rowBytes,
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * rowBytes]);
    return engine::Screenshot::writePng(path, width, height, bottomUp, error);
}
