// Clips from WAV files in the asset folder, what a bad file does, and clips made on first read.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Builds WAV files byte by byte, writes them into a temporary asset folder and loads them back as
// clips, good and broken ones alike. The later tests need no files: they make clips in memory,
// either from a function run on first read or stored as 16-bit samples, and check length, size and
// sample values.
void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Samples are interleaved, one per channel in turn, so their number should be a multiple of the
// channel count.
std::string wav16(int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::string fmt;
    // Format 1 is plain PCM.
    putLe(fmt, 1, 2);
    putLe(fmt, channels, 2);
    // Low byte first: 48000 is 0xBB80 and is written as 80 BB 00 00.
    putLe(fmt, rate, 4);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    putLe(fmt, rate * channels * 2, 4);
    putLe(fmt, channels * 2, 2);
    putLe(fmt, 16, 2);
    std::string data;
    for (std::int16_t s : samples)
        putLe(data, static_cast<std::uint16_t>(s), 2);
    std::string out = "RIFF";
    // Counts everything after this field: "WAVE", then the fmt, LIST and data chunks, each with
    // its 8-byte header. Twelve bytes of samples give 4 + 24 + 12 + 20 = 60.
    putLe(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + 4 + 8 + data.size()), 4);
    out += "WAVE";
    out += "LIST";  // a chunk the reader must skip
    putLe(out, 4, 4);
    out += "INFO";
    out += "fmt ";
    putLe(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt;
    out += "data";
    putLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out += data;
    return out;
}

// Gives each test a folder named after it, so files of one test do not turn up in another.
class AssetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("laneclash-audio-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "data");
        AppPaths::setDataFolder((folder_ / "data").string());
        AppPaths::setAssetFolder(folder_.string());
    }
    // The paths are reset before the folder is deleted, so they do not go on naming a folder that
    // is gone.
    void TearDown() override {
        AppPaths::setAssetFolder("");
        AppPaths::setDataFolder("");
        std::filesystem::remove_all(folder_);
    }
    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(FileIO::writeAtomic((folder_ / name).string(), bytes));
    }
    std::filesystem::path folder_;
};

}  // namespace

// Six values in two channels make three frames. Samples are divided by 32768, so 16384 reads as
// 0.5 and -32768 as exactly -1.
TEST_F(AssetFolder, AStereoWavLoadsWithItsRateAndSamples) {
    write("sounds/beep.wav", wav16(48000, 2, {16384, -16384, 32767, 0, -32768, 8192}));
    ClipPtr clip = AudioClip::loadWav("sounds/beep.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_FLOAT_EQ(clip->sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->sample(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->sample(2, 0), -1.0f);
    EXPECT_FLOAT_EQ(clip->sample(2, 1), 0.25f);
}

TEST_F(AssetFolder, MissingOrBrokenWavFilesLogWhyAndGiveNoClip) {
    std::string sixChannels = wav16(44100, 6, {0, 0, 0, 0, 0, 0});
    write("six.wav", sixChannels);
    write("text.wav", "hello, not a sound");
    std::string noData = wav16(44100, 1, {1, 2});
    // Cuts the file just before its data chunk, leaving the header and format intact, so only the
    // missing chunk can be the complaint.
    write("cut.wav", noData.substr(0, noData.find("data")));
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c :
         {Case{"none.wav", "cannot read sound none.wav"}, Case{"six.wav", "6 channels"},
          Case{"text.wav", "not a RIFF/WAVE file"}, Case{"cut.wav", "no data chunk"}}) {
        // A new capture for each case counts only that case's messages.
        LogCapture log;
        EXPECT_EQ(AudioClip::loadWav(c.file), nullptr) << c.file;
        EXPECT_EQ(log.count(c.reason), 1) << c.file;
    }
}

// Length and frame count come from the declared rate and frames, so asking for them must not run
// the function. Two threads then read at once, and it must still run just once.
TEST(DeferredClip, KnowsItsLengthUpFrontAndSynthesisesOnceOnFirstRead) {
    std::atomic<int> calls{0};
    ClipPtr clip = AudioClip::deferred("tone", 8000, 2, 4, [&] {
        ++calls;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    });
    EXPECT_EQ(clip->frames(), 4u);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000);
    EXPECT_EQ(calls, 0) << "nothing read yet";

    // The mixer reads from the sound device's thread while the game may read too.
    std::thread device([&] { EXPECT_FLOAT_EQ(clip->sample(3, 1), 0.8f); });
    EXPECT_FLOAT_EQ(clip->sample(0, 0), 0.1f);
    // Joined before the count is checked, so both reads are over.
    device.join();
    EXPECT_EQ(calls, 1);
}

// Three frames are promised and one sample is delivered; the clip keeps its promised length and
// reads as 0 at the end.
TEST(DeferredClip, ASynthesiserThatBreaksItsPromiseGivesSilence) {
    ClipPtr clip = AudioClip::deferred("short", 8000, 1, 3, [] { return std::vector<float>{1}; });
    ASSERT_EQ(clip->floatSamples().size(), 3u);
    EXPECT_FLOAT_EQ(clip->sample(2, 0), 0.0f);
}

TEST(SixteenBitClip, KeepsEachSampleWithinHalfAStepInHalfTheMemory) {
    const std::vector<float> values{
        0.0f, 1.0f, -1.0f, 0.3f, -0.123456f, 1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()};
    const ClipPtr wide = AudioClip::make("float", 8000, 2, values);
    const ClipPtr narrow = AudioClip::make("int16", 8000, 2, values, SampleFormat::Int16);
    EXPECT_EQ(narrow->format(), SampleFormat::Int16);
    EXPECT_EQ(narrow->frames(), 4u);
    EXPECT_EQ(narrow->int16Samples().size(), values.size());
    EXPECT_TRUE(narrow->floatSamples().empty());
    // Eight samples take 16 bytes as 16-bit values and 32 as floats.
    EXPECT_EQ(narrow->sampleBytes() * 2, wide->sampleBytes());
    // Full scale and silence are exact, the rest within half a step; beyond full scale clamps
    // and a non-finite sample is silence.
    const float expected[] = {0.0f, 1.0f, -1.0f, 0.3f, -0.123456f, 1.0f, -1.0f, 0.0f};
    // Value i sits in frame i / 2, channel i % 2: value 5, the 1.5 that clamps to 1, is frame 2,
    // channel 1.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(narrow->sample(i / 2, static_cast<int>(i % 2)), expected[i],
                    0.5f / AudioClip::kInt16Scale)
            << "sample " << i;
    // The loop allows half a step, so exactness at full scale is checked separately.
    EXPECT_EQ(narrow->sample(0, 1), 1.0f);
    EXPECT_EQ(narrow->sample(1, 0), -1.0f);

    const ClipPtr later = AudioClip::deferred(
        "later", 8000, 1, 3,
        [] {
            return std::vector<float>{0.25f, 0.5f, 0.75f};
        },
        SampleFormat::Int16);
    // Three mono frames at 2 bytes each.
    EXPECT_EQ(later->sampleBytes(), 6u) << "known before it is made";
    EXPECT_NEAR(later->sample(2, 0), 0.75f, 0.5f / AudioClip::kInt16Scale);
}
