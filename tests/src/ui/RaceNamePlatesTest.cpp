// The name plates over the race's cars: only the nearest few opponents carry one, fading with
// distance, and none covers the status line at the top of the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modes/path/PathPlayer.h"
#include "tests/src/modes/path/PathRaceScene.h"
#include "ui/GamingResult.h"
#include "ui/RaceNamePlates.h"

namespace {
using Candidate = RaceNamePlates::Candidate;

// Checks which cars get a name plate, first on made-up candidates and then in a running race.
// Select takes the candidates and the interface's rectangles and gives back one opacity per
// candidate, in the same order, with 0 for a plate that is not drawn. A candidate made here is 120
// wide and 50 high, with its lower edge at screenY, so its height on the screen alone decides
// whether it meets the status line. The race test reads the real canvases and compares their
// rectangles with the display's parts.
Candidate At(float distance, float screenY, bool inFront = true) {
    return {distance, {{300, screenY}, {420, screenY + 50}}, inFront};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: a plate from
// 950 to 1000 is clear of a status line that begins at 1000.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

TEST(RaceNamePlates, TheNearestFewInTheClearShowAndFadeWithDistance) {
    // Spans the full width from 1000 up, so a plate at 1100 lies inside it and one at 500 is well
    // clear.
    const engine::UiRect statusLine{{0, 1000}, {720, 1280}};
    struct Case {
        const char* what;
        std::vector<Candidate> cars;
        std::vector<bool> shown;
    };
    // In the first case 10, 11 and 12 win over 20 and 30, wherever they stand in the list. In the
    // second the nearest car is covered and uses up no place, so 11, 12 and 13 all show. In the
    // third kNearGone and kFadeEnd are themselves already invisible.
    const std::vector<Case> cases{
        {"the three nearest of five",
         {At(30, 500), At(10, 500), At(11, 500), At(20, 500), At(12, 500)},
         {false, true, true, false, true}},
        {"one under the status line gives its place to the next",
         {At(10, 1100), At(11, 500), At(12, 500), At(13, 500)},
         {false, true, true, true}},
        {"behind the camera, in its face or past the fade, none",
         {At(10, 500, false), At(RaceNamePlates::kNearGone, 500), At(RaceNamePlates::kFadeEnd, 500),
          At(20, 500)},
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> opacity = RaceNamePlates::Select(c.cars, {statusLine});
        ASSERT_EQ(opacity.size(), c.cars.size());
        for (std::size_t i = 0; i < c.cars.size(); ++i)
            EXPECT_EQ(opacity[i] > 0.0f, c.shown[i]) << "car " << i;
    }
    // No interface rectangles here, so distance alone sets the opacity: whole at kFadeStart, and
    // one half midway through the far fade and midway through the near one.
    const std::vector<float> fade = RaceNamePlates::Select(
        {At(RaceNamePlates::kFadeStart, 500),
         At((RaceNamePlates::kFadeStart + RaceNamePlates::kFadeEnd) / 2, 400),
         At((RaceNamePlates::kNearGone + RaceNamePlates::kNearWhole) / 2, 300)},
        {});
    EXPECT_FLOAT_EQ(fade[0], 1.0f);
    EXPECT_NEAR(fade[1], 0.5f, 1e-4f);
    EXPECT_NEAR(fade[2], 0.5f, 1e-4f) << "a plate right in the camera's face thins out";
}

// Sixteen cars bunched on the grid: at most three plates, never the player's own, and none of
// them over a figure, bar or caption of the display.
TEST(RaceNamePlates, AtTheStartOfAFullGridFewPlatesShowAndNoneOverTheStatusLine) {
    PathRaceLayout layout;
    layout.opponents.clear();
    const float lanes[] = {-1.5f, 0.0f, 1.5f};
    // Fifteen opponents, 2.5 apart from 16 to 51, taking the three lanes in turn; the player makes
    // sixteen.
    for (int i = 0; i < 15; ++i)
        layout.opponents.push_back({16.0f + 2.5f * static_cast<float>(i), lanes[i % 3]});
    PathRaceScene race(layout);
    race.Load();
    race.Start();
    const RaceNamePlates& plates = *race.result->gameObject().getComponent<RaceNamePlates>();
    // Without this, an empty list would let the overlap loop pass with nothing compared.
    ASSERT_FALSE(plates.mInterfaceRects.empty());
    // The times add up, so the checks fall at about 0.1, 1.1 and 4.1 seconds.
    for (float seconds : {0.1f, 1.0f, 3.0f}) {
        race.scene.seconds(seconds);
        int shown = 0;
        for (std::size_t k = 0; k < race.manager->mPathPlayerList.size(); ++k) {
            const engine::Canvas* plate = race.manager->mPathPlayerList[k]->mSelfCanvas.get();
            ASSERT_TRUE(plate);
            // A plate can be hidden by its canvas or by its object; only one with both on counts
            // as shown.
            if (!plate->enabled() || !plate->gameObject().activeInHierarchy()) continue;
            EXPECT_NE(k, 0u) << "the player's own plate stays hidden";
            ++shown;
            const engine::RectTransform& rect = engine::RectTransform::of(plate->gameObject());
            EXPECT_TRUE(rect.laidOut()) << k;
            for (const engine::Ref<engine::RectTransform>& part : plates.mInterfaceRects) {
                // A part that is gone or not yet laid out has no rectangle to compare with.
                if (!part || !part->laidOut()) continue;
                EXPECT_FALSE(Overlap(rect.screenRect(), part->screenRect()))
                    << k << " over " << part->gameObject().name();
            }
        }
        EXPECT_LE(shown, RaceNamePlates::kShownPlates) << seconds;
        EXPECT_GE(shown, 1) << "the cars just ahead keep theirs";
    }
}
