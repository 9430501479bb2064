// Plot: a small chart drawn by the game itself into an RGBA image and written as PNG: a title,
// axes with ticks and labels, and either lines (money over races, with marked levels such as
// car prices) or labelled bars (races per car, reward per rank).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Plot {
  public:
    using Colour = std::uint32_t;  // 0xRRGGBB
    static constexpr Colour kBlue = 0x1f77b4, kOrange = 0xff7f0e, kGreen = 0x2ca02c,
                            kGrey = 0x9a9a9a, kRed = 0xd62728;

    struct Line {
        std::string name;
        std::vector<std::pair<double, double>> points;  // x ascending
        Colour colour = kBlue;
    };
    struct Bar {
        std::string label;
        std::string sublabel;  // a second line under the label

        std::optional<double> value;  // none: drawn as missingText, no bar
        std::string missingText;
    };

    Plot(std::string title, std::string xLabel, std::string yLabel);

    void addLine(Line line);
    // A dashed horizontal level across the chart, named at its right end.
    void addLevel(double y, std::string label);
    // Bars replace lines: the x axis becomes their labels.
    void setBars(std::vector<Bar> bars, Colour colour = kBlue);
    // Ticks at whole numbers only on these axes (counts such as races).
    void wholeNumbers(bool x, bool y);

    // width * height * 4 bytes, rows from the top. Text is left out when the game's font
    // cannot be read.
    std::vector<std::uint8_t> render(int width, int height) const;
    bool writePng(const std::string& path, std::string* error, int width = 900,
                  int height = 520) const;

  private:
    std::string title_, xLabel_, yLabel_;
    std::vector<Line> lines_;
    std::vector<std::pair<double, std::string>> levels_;
    std::vector<Bar> bars_;
    Colour barColour_ = kBlue;
    bool wholeX_ = false, wholeY_ = false;
};
