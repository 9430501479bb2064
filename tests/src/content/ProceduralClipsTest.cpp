// The game's clips: all present and sane, and the loops continue across their loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ProceduralClips.h"
#include "engine/audio/AudioSystem.h"
#include "support/HeadlessGame.h"

using engine::ClipPtr;

TEST(ProceduralClips, EveryClipIsFiniteAudibleAndWithinFullScale) {
    const auto& clips = ProceduralClips::all();
    std::vector<std::string> names;
    for (const auto& entry : clips)
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"beep", "boost", "brake", "click", "coin", "crash",
                                               "explosion", "fanfare", "go", "hit", "landing",
                                               "launch", "motor", "music", "race_music", "siren",
                                               "slowdown", "sting"}));
    for (const auto& [name, clip] : clips) {
        ASSERT_TRUE(clip) << name;
        ASSERT_GT(clip->frames(), 0u) << name;
        float peak = 0.0f;
        for (std::size_t i = 0; i < clip->frames(); ++i) {
            for (int ch = 0; ch < clip->channels(); ++ch) {
                const float s = clip->sample(i, ch);
                ASSERT_TRUE(std::isfinite(s)) << name;
                peak = std::max(peak, std::fabs(s));
            }
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.1f) << name;
    }
}

// The step from the last sample into the first must look like any other step of the clip: no
// bigger jump than the clip makes anywhere inside, and no sharper bend (second difference)
// than twice its average bend. A loop cut even a few samples short fails this.
TEST(ProceduralClips, LoopsContinueSmoothlyFromTheirLastSampleIntoTheFirst) {
    for (const char* name : {"music", "race_music", "motor", "siren"}) {
        const ClipPtr& clip = ProceduralClips::all().at(name);
        const std::size_t n = clip->frames();
        ASSERT_GT(n, 3u);
        for (int ch = 0; ch < clip->channels(); ++ch) {
            auto at = [&](std::size_t i) { return clip->sample(i % n, ch); };
            float maxStep = 0.0f;
            double bendSum = 0.0;
            for (std::size_t i = 1; i + 1 < n; ++i) {
                maxStep = std::max(maxStep, std::fabs(at(i + 1) - at(i)));
                bendSum += std::fabs(at(i + 1) - 2 * at(i) + at(i - 1));
            }
            const double meanBend = bendSum / static_cast<double>(n - 2);
            const float wrapStep = std::fabs(at(0) - at(n - 1));
            const float wrapBend = std::fabs(at(0) - 2 * at(n - 1) + at(n - 2));
            EXPECT_LE(wrapStep, maxStep) << clip->name() << " channel " << ch;
            EXPECT_LE(wrapBend, 2.0 * meanBend) << clip->name() << " channel " << ch;
            // The music runs on through its loop point: it does not fade to silence there.
            if (clip->channels() == 2) {
                EXPECT_GT(std::fabs(at(0)) + std::fabs(at(n - 1)), 0.0f);
            }
        }
    }
}

// A player hears the menu's and the race's piece for a minute before either repeats.
TEST(ProceduralClips, TheTwoMusicPiecesAreDifferentAndLastOverAMinute) {
    const ClipPtr& menu = ProceduralClips::menuMusic();
    const ClipPtr& race = ProceduralClips::raceMusic();
    EXPECT_GE(menu->length(), 60.0);
    EXPECT_GE(race->length(), 60.0);
    EXPECT_NE(menu->frames(), race->frames());
}

TEST(ProceduralClips, TheGameStartsItsSoundServiceWithThem) {
    HeadlessGame game("procedural-clips");
    const engine::AudioSystem& audio = engine::AudioSystem::current();
    for (const auto& [name, clip] : ProceduralClips::all())
        EXPECT_EQ(audio.clip(name), clip) << name;
}
