// The plot writer: a chart lands where its axes say, and its PNG file is one a viewer reads
// (signature, header with the chart's size, every chunk's checksum, the end chunk last).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "balance/Plot.h"
#include "engine/core/FileIO.h"
#include "support/TempDataFolder.h"

namespace {
// `ColourNear` takes its row stride and bounds from these, so each picture it looks at must be
// rendered at this size.
constexpr int kWidth = 600, kHeight = 400;

// The CRC-32 that PNG uses, worked out bit by bit here so that the file is checked against
// something other than the writer's own sums.
std::uint32_t Crc32(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = from; i < from + count; ++i) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits of the sum.
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        // `0u - (crc & 1u)` is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is applied only then, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the highest byte first. The caller makes sure that four bytes are
// there.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Whether some pixel within `radius` of (x, y) has the colour.
bool ColourNear(const std::vector<std::uint8_t>& rgba, int x, int y, Plot::Colour colour,
                int radius = 3) {
    for (int j = y - radius; j <= y + radius; ++j) {
        for (int i = x - radius; i <= x + radius; ++i) {
            // A search square that hangs over the edge is clipped, since `i` = -1 would otherwise
            // read the end of the row above.
            if (i < 0 || j < 0 || i >= kWidth || j >= kHeight) continue;
            // Four bytes a pixel, rows from the top down; the alpha byte is not compared.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(j) * kWidth + i) * 4];
            if (p[0] == (colour >> 16 & 255) && p[1] == (colour >> 8 & 255) &&
                p[2] == (colour & 255))
                return true;
        }
    }
    return false;
}
}  // namespace

TEST(Plot, ARisingLineRunsFromTheBottomLeftToTheTopRightOfItsAxes) {
    Plot plot("money", "race", "money");
    plot.addLine({"", {{0, 0}, {10, 10}}, Plot::kBlue});  // no name: no legend swatch
    const std::vector<std::uint8_t> rgba = plot.render(kWidth, kHeight);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    // The axes span 0..10 both ways between the margins (90 left, 30 right, 60 top, 80 bottom).
    EXPECT_TRUE(ColourNear(rgba, 92, kHeight - 82, Plot::kBlue));
    // The origin is at (90, 320) and the far corner at (570, 60); the probes sit two pixels inside
    // each, and the next one at the midpoint, (330, 190).
    EXPECT_TRUE(ColourNear(rgba, kWidth - 32, 62, Plot::kBlue));
    EXPECT_TRUE(ColourNear(rgba, (90 + kWidth - 30) / 2, (60 + kHeight - 80) / 2, Plot::kBlue));
    // The other two corners must stay empty, which catches a line drawn with its vertical axis
    // upside down.
    EXPECT_FALSE(ColourNear(rgba, 100, 70, Plot::kBlue, 6));
    EXPECT_FALSE(ColourNear(rgba, kWidth - 40, kHeight - 90, Plot::kBlue, 6));
}

TEST(Plot, ABarWithoutAValueIsNotDrawnAndTallerValuesStandHigher) {
    Plot plot("races to afford", "car", "races");
    plot.setBars({{"a", "", 2.0, ""}, {"b", "", std::nullopt, "never"}, {"c", "", 4.0, ""}},
                 Plot::kOrange);
    const std::vector<std::uint8_t> rgba = plot.render(kWidth, kHeight);
    // Three bars share 480 pixels, 160 each, so the centres are at 170, 330 and 490. The floor is
    // two pixels above the axis, clear of the axis line itself.
    const int slot = (kWidth - 90 - 30) / 3, floor = kHeight - 82;
    auto topOf = [&](int column) {
        // Climbs from the floor while the pixel above is still orange; a smaller result is a
        // taller bar.
        int top = floor;
        while (top > 0 && ColourNear(rgba, column, top - 1, Plot::kOrange, 0))
            --top;
        return top;
    };
    const int a = 90 + slot / 2, b = 90 + slot + slot / 2, c = 90 + 2 * slot + slot / 2;
    EXPECT_TRUE(ColourNear(rgba, a, floor, Plot::kOrange, 0));
    EXPECT_FALSE(ColourNear(rgba, b, floor, Plot::kOrange, 0));
    EXPECT_LT(topOf(c), topOf(a));
    // 4 is twice 2, so bars must start from zero. Starting two pixels above the axis costs the
    // doubled short bar four pixels and the tall one two, hence the tolerance of 3.
    EXPECT_NEAR(floor - topOf(c), 2 * (floor - topOf(a)), 3);
}

TEST(Plot, ItsPngFileHasTheSignatureTheSizeAndSoundChecksums) {
    TempDataFolder folder("plot");
    Plot plot("reward per rank", "rank", "reward");
    plot.setBars({{"rank 1", "3 races", 500.0, ""}, {"rank 2", "", 300.0, ""}});
    const std::string path = folder.path() + "/ranks.png";
    std::string error;
    ASSERT_TRUE(plot.writePng(path, &error, kWidth, kHeight)) << error;
    const std::optional<std::string> png = engine::FileIO::read(path);
    ASSERT_TRUE(png);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // The signature takes 8 bytes and the header chunk 25: length, type, 13 bytes of data and
    // checksum.
    ASSERT_GT(png->size(), 8u + 25u);
    EXPECT_EQ(png->substr(0, 8), signature);
    std::vector<std::string> chunks;
    for (std::size_t at = 8; at < png->size();) {
        // A chunk has 12 bytes besides its data. Both size checks must come before the reads that
        // depend on them, as `BigEndian` has no bounds check.
        ASSERT_LE(at + 12, png->size()) << "a torn chunk at " << at;
        const std::uint32_t length = BigEndian(*png, at);
        ASSERT_LE(at + 12 + length, png->size());
        const std::string type = png->substr(at + 4, 4);
        chunks.push_back(type);
        // The checksum covers the type and the data but not the length field, so it starts at `at
        // + 4` and runs for 4 + `length` bytes.
        EXPECT_EQ(BigEndian(*png, at + 8 + length), Crc32(*png, at + 4, 4 + length)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(BigEndian(*png, at + 8), static_cast<std::uint32_t>(kWidth));
            EXPECT_EQ(BigEndian(*png, at + 12), static_cast<std::uint32_t>(kHeight));
        }
        at += 12 + length;
    }
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    EXPECT_NE(std::find(chunks.begin(), chunks.end(), "IDAT"), chunks.end());
}

TEST(Plot, AFolderInThePlaceOfTheFileIsAFailureWithTheReason) {
    TempDataFolder folder("plot");
    std::filesystem::create_directory(folder.path() + "/taken.png");
    std::string error;
    // A directory cannot be opened as a file for writing, which forces the failure without
    // touching permissions.
    EXPECT_FALSE(Plot("t", "x", "y").writePng(folder.path() + "/taken.png", &error));
    EXPECT_NE(error.find("taken.png"), std::string::npos) << error;
}
