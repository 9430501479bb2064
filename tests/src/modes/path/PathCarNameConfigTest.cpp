// The opponents' names and flags: the shipped table gives every index the home panel draws, a
// name per line exactly as written, and the flags are distinct pictures.
#include <gtest/gtest.h>

#include <set>

#include "content/NationalFlags.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "modes/path/PathCarNameConfig.h"
#include "support/Scenario.h"

namespace {
// The component is added, and given its text, between beginConstruction and endConstruction, so
// its start-up code finds the table in place. Callers read the parsed names without running a
// frame, so the list must be filled by the time this returns.
PathCarNameConfig* NameTable(Scenario& s, std::string text) {
    s.world.beginConstruction();  // as a scene sets the asset before the table is created
    auto* config = s.object("PathCarNameConfig")->addComponent<PathCarNameConfig>();
    config->mCarNameConfig = std::move(text);
    s.world.endConstruction();
    return config;
}
}  // namespace

TEST(PathCarNameConfig, TheShippedTableNamesEveryOpponentTheHomePanelCanDraw) {
    Scenario s;
    std::string error;
    auto text = engine::FileIO::readAsset("tables/OpponentNames.csv", &error);
    ASSERT_TRUE(text) << error;
    PathCarNameConfig* config = NameTable(s, *text);
    // Indices 0 to 100 need 101 names. The table may hold more, but a shorter one has to end the
    // test here, before the loop reads past the end.
    ASSERT_GE(config->mAmeraicanName.size(), 101u);
    std::set<std::string> distinct;
    for (std::size_t i = 0; i <= 100; ++i) {
        const std::string& name = config->mAmeraicanName[i];
        EXPECT_FALSE(name.empty()) << "line " << i + 1;
        // The parser splits at the line feed and keeps a carriage return in the name, so a table
        // saved with CRLF line ends would fail here.
        EXPECT_EQ(name.find('\r'), std::string::npos) << "line " << i + 1;
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 101u);
}

TEST(PathCarNameConfig, EveryLineIsANameAsWrittenBlankLinesIncluded) {
    engine::LogCapture log;
    Scenario s;
    // Three lines: one ended by CRLF, an empty one, and a last one with no line end.
    PathCarNameConfig* config = NameTable(s, "Mara Kowal\r\n\nKenji Tanaka");
    EXPECT_EQ(config->mAmeraicanName,
              (std::vector<std::string>{"Mara Kowal\r", "", "Kenji Tanaka"}));
    EXPECT_EQ(log.count("PathCarNameConfig: the name table has 3 lines, the race draws from 101"),
              1)
        << "a table too short to draw from says so";
}

TEST(NationalFlags, NineOrMoreDistinctPictures) {
    std::vector<engine::Sprite> flags = MakeNationalFlags();
    ASSERT_GE(flags.size(), 9u);
    // Keyed by pixel bytes, so two separate textures showing the same picture count once and make
    // the set smaller than the list.
    std::set<std::vector<std::uint8_t>> pictures;
    for (const engine::Sprite& flag : flags) {
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag.texture->width(), 48);
        EXPECT_EQ(flag.texture->height(), 32);
        pictures.insert(flag.texture->pixels());
    }
    EXPECT_EQ(pictures.size(), flags.size());
}
