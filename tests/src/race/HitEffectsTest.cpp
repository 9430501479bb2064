// The hit effects: pooled impacts, prop bursts, water jets and coins moved to each hit, fires on
// a wreck, the money pop-up and the explosion offsets of the shared hit tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/HitEffectTemplates.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/FloatingText.h"
#include "race/HitEffectAddMoney.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"
#include "support/Scenario.h"

namespace {

using engine::Vec3;

// A fresh scene for each test, holding the manager as its full template builds it, so indices and
// particle counts start from their initial values. The tests send hits through the manager's
// methods and then read its pools directly to see which element moved, played or emitted.
struct HitEffectsScene : Scenario {
    // The Scenario base is constructed before this member, so the world already exists when the
    // template is instantiated.
    HitEffectManager& effects =
        *HitEffectManagerTemplate().instantiate()->getComponent<HitEffectManager>();

    // The template brings objects of its own, so the number means little alone; tests compare a
    // count taken before an action with one taken after it.
    int ObjectCount() const {
        int count = 0;
        world.forEachObject([&count](engine::GameObject&) { ++count; }, true);
        return count;
    }
};

// Compares world positions axis by axis without stopping the test, so a failure names the axis
// that is off.
void ExpectAt(const engine::ParticleSystem& effect, Vec3 position) {
    const Vec3 at = effect.transform().position();
    EXPECT_FLOAT_EQ(at.x, position.x);
    EXPECT_FLOAT_EQ(at.y, position.y);
    EXPECT_FLOAT_EQ(at.z, position.z);
}

}  // namespace

// The index is advanced before it is used and then names the element last played. Starting at 0 in
// a pool of three, the hits play 1, 2, 0 and leave the index at 0.
TEST(HitEffects, ImpactsPlayTheNextEffectOfTheirLevelsPoolRoundAndRound) {
    HitEffectsScene scene;
    HitEffectManager& effects = scene.effects;
    ASSERT_EQ(effects.mHitBigThing.size(), 3u);
    ASSERT_EQ(effects.mHitBigThing2.size(), 4u);

    // Each hit has its own position, so an effect left over from an earlier hit cannot pass for
    // the one expected now.
    const Vec3 hits[] = {{1, 0, 5}, {2, 0, 6}, {3, 0, 7}};
    const int played[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        effects.HitBigThing(hits[i], 1);
        const engine::ParticleSystem& effect = *effects.mHitBigThing[played[i]];
        EXPECT_TRUE(effect.isPlaying()) << "hit " << i;
        ExpectAt(effect, hits[i]);
        // Playing and position hold as soon as the call returns; the particles are counted only
        // after a frame has run.
        scene.frames(1);
        EXPECT_GT(effect.particleCount(), 0) << "hit " << i;
    }

    // Any level but 1 takes the second pool, which starts past its element 2.
    effects.HitBigThing({0, 0, 20}, 2);
    // The pool of four steps from 2 to 3, and the next hit wraps to 0. Level 7 lands there too,
    // continuing the same rotation as level 2.
    ExpectAt(*effects.mHitBigThing2[3], {0, 0, 20});
    effects.HitBigThing({0, 0, 30}, 7);
    ExpectAt(*effects.mHitBigThing2[0], {0, 0, 30});
    // The pools keep separate indices: the last level 1 hit left this one at 0, and the two hits
    // on the second pool did not move it.
    EXPECT_EQ(effects.mHitBigThingIndex, 0);
}

// Warms the pools up, takes the object count as a baseline, then hits for much longer and expects
// the same count. An effect instantiated per hit would raise it.
TEST(HitEffects, PoolsCreateNothingOnceWarmedUp) {
    HitEffectsScene scene;
    HitEffectManager& effects = scene.effects;
    auto hitEverything = [&effects](float z) {
        effects.HitBigThing({0, 0, z}, 1);
        effects.HitBigThing({0, 0, z}, 2);
        effects.HitBox({1, 0, z});
        effects.HitTrashbin({2, 0, z});
        effects.HitHydrant({3, 0, z});
        effects.HitMoney({4, 0, z}, 50);
    };
    // One round per hydrant jet, five in all, is also enough to go through the impact pools of
    // three and four, so each of their elements has been used before the baseline is taken.
    for (int i = 0; i < kHydrantPool; ++i)
        hitEverything(static_cast<float>(i));
    scene.frames(1);
    const int warmedUp = scene.ObjectCount();

    // The 120 rounds are 40 turns of the pool of three, 30 of the pool of four and 24 of the
    // hydrants, so each pool wraps many times.
    for (int i = 0; i < 120; ++i) {
        hitEverything(static_cast<float>(10 + i));
        scene.frames(5);
    }
    EXPECT_EQ(scene.ObjectCount(), warmedUp);
    EXPECT_EQ(effects.mHitBigThing.size(), 3u);
    EXPECT_EQ(effects.mHydrant.size(), 5u);
    // Every effect still lets its particles die: no pool element piles them up.
    scene.seconds(5);
    for (const ParticleList* pool : {&effects.mHitBigThing, &effects.mHitBigThing2,
                                     &effects.mHitBox, &effects.mHitTrashbin, &effects.mHydrant})
        for (const auto& effect : *pool)
            EXPECT_EQ(effect->particleCount(), 0) << effect->name();
    // The coin effect is a single reference and not a list, so the loop over the pools does not
    // cover it.
    EXPECT_EQ(effects.mHitMoney->particleCount(), 0);
}

// Jets start inactive and a hit has to activate its jet as well as move and play it.
TEST(HitEffects, HydrantJetsOpenInTurnAndTheSixthHitReusesTheFirst) {
    HitEffectsScene scene;
    HitEffectManager& effects = scene.effects;
    for (const auto& jet : effects.mHydrant)
        EXPECT_FALSE(jet->gameObject().activeSelf());

    // Six hits on five jets: i % 5 gives 0, 1, 2, 3, 4 and then 0 again, so the last hit must move
    // a jet that is already active.
    for (int i = 0; i < 6; ++i) {
        const Vec3 at{static_cast<float>(i), 0, 10};
        effects.HitHydrant(at);
        const engine::ParticleSystem& jet = *effects.mHydrant[i % 5];
        EXPECT_TRUE(jet.gameObject().activeSelf()) << "hit " << i;
        EXPECT_TRUE(jet.isPlaying()) << "hit " << i;
        ExpectAt(jet, at);
        scene.frames(1);
        EXPECT_GT(jet.particleCount(), 0) << "hit " << i;
    }
    // This index names the jet to use next, unlike the impact index, which names the last one
    // used. Six hits from 0 leave it at 6 % 5 = 1.
    EXPECT_EQ(effects.mCurrentHydrant, 1);
}

// No frame runs anywhere in this test, so the counts are what the calls emit at once, before a
// particle can age or die.
TEST(HitEffects, BoxAndTrashBinBurstAtTheHitEveryTimeTheyAreHit) {
    HitEffectsScene scene;
    HitEffectManager& effects = scene.effects;
    effects.HitBox({5, 0, 5});
    ExpectAt(*effects.mHitBox[0], {5, 0, 5});
    ExpectAt(*effects.mHitBox[1], {5, 0, 5});  // the emitters stand with element 0
    EXPECT_EQ(effects.mHitBox[1]->particleCount(), 11);
    EXPECT_EQ(effects.mHitBox[2]->particleCount(), 35);
    // A second hit adds to the particles already there instead of clearing them: 11 + 11 = 22 and
    // 35 + 35 = 70.
    effects.HitBox({6, 0, 6});
    EXPECT_EQ(effects.mHitBox[1]->particleCount(), 22);
    EXPECT_EQ(effects.mHitBox[2]->particleCount(), 70);

    effects.HitTrashbin({-5, 0, 5});
    ExpectAt(*effects.mHitTrashbin[3], {-5, 0, 5});
    const int counts[] = {11, 40, 9, 9};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(effects.mHitTrashbin[i]->particleCount(), counts[i]) << "element " << i;
}

TEST(HitEffects, CoinBurstsRiseFromTheHitAndGoWithOneEffectForAll) {
    HitEffectsScene scene;
    scene.effects.HitMoney({2, 1, 30}, 50);
    ASSERT_TRUE(scene.effects.mHitMoney);
    engine::ParticleSystem& coins = *scene.effects.mHitMoney;
    ExpectAt(coins, {2, 1, 30});
    EXPECT_EQ(coins.particleCount(), 50);
    scene.seconds(0.3f);
    // Starting from 0 makes the height check fail as well when no coin is left alive.
    float highest = 0;
    for (const engine::Particle& p : coins.particles())
        highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 1.5f);
    scene.seconds(2);
    EXPECT_EQ(coins.particleCount(), 0);

    // Counted after the first coin hit, because the manager creates the coin effect on demand and
    // a count taken earlier could miss it.
    const int objects = scene.ObjectCount();
    scene.effects.HitMoney({0, 0, 60}, 20);
    EXPECT_EQ(scene.effects.mHitMoney.get(), &coins);
    // The first 50 coins have died by now, so only the new 20 are counted.
    EXPECT_EQ(coins.particleCount(), 20);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

// The component is added without its template, so its pools and fire are not set up. Each call
// must then do nothing, while coins still work because they need no prepared pool.
TEST(HitEffects, AManagerWithoutItsPoolsShowsOnlyCoinsAndGoesOn) {
    Scenario scene;
    auto& bare = *scene.object("HitEffectManager")->addComponent<HitEffectManager>();
    bare.HitBigThing({}, 1);
    bare.HitBigThing({}, 2);
    bare.HitBox({});
    bare.HitTrashbin({});
    bare.HitHydrant({});
    engine::GameObject* wreck = scene.object("Wreck");
    bare.BurnTheCar({&wreck->transform()}, 5);
    scene.frames(2);
    EXPECT_EQ(wreck->transform().childCount(), 0u);
    EXPECT_EQ(bare.transform().childCount(), 0u);

    // The first call creates the one child, the second reuses it. With no frame in between, both
    // bursts are still alive: 50 + 50 = 100.
    bare.HitMoney({0, 0, 5}, 50);
    bare.HitMoney({0, 0, 9}, 50);
    EXPECT_EQ(bare.transform().childCount(), 1u);
    EXPECT_EQ(bare.mHitMoney->particleCount(), 100);
    EXPECT_EQ(HitEffectManager::mInstance, &bare);
}

TEST(HitEffects, BurnTheCarLightsDistinctPointsUpToTheNumber) {
    struct Case {
        int points;
        int number;
        int lit;
    };
    // The number lit is the smaller of points and number: 7 points with 5 wanted light 5, but 3
    // points light only 3. No points, or a number of 0, light nothing.
    for (const Case c : {Case{7, 5, 5}, Case{3, 5, 3}, Case{0, 5, 0}, Case{4, 0, 0}}) {
        HitEffectsScene scene;
        engine::GameObject* wreck = scene.object("Wreck");
        std::vector<engine::Transform*> points;
        for (int i = 0; i < c.points; ++i)
            points.push_back(&scene.object("FirePoint", &wreck->transform())->transform());
        scene.effects.BurnTheCar(points, c.number);
        int lit = 0;
        for (engine::Transform* point : points) {
            // Fires are parented to their points, so a point chosen twice would have two children.
            ASSERT_LE(point->childCount(), 1u) << "a point burns once";
            if (point->childCount() == 0) continue;
            ++lit;
            const engine::Transform& fire = *point->child(0);
            EXPECT_TRUE(fire.gameObject().activeInHierarchy());
            EXPECT_FLOAT_EQ(fire.localPosition().x, 0);
            EXPECT_FLOAT_EQ(fire.localPosition().z, 0);
        }
        EXPECT_EQ(lit, c.lit) << c.points << " points, number " << c.number;
    }
}

TEST(HitEffects, ABurningWreckBurnsUntilItGoes) {
    HitEffectsScene scene;
    engine::GameObject* wreck = scene.object("Wreck");
    wreck->transform().setPosition({0, 0, 50});
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* point = scene.object("FirePoint", &wreck->transform());
        point->transform().setLocalPosition({static_cast<float>(i) - 2, 1, 0});
        points.push_back(&point->transform());
    }
    // Includes the wreck and its five points but no fires yet, which is what the final count
    // relies on.
    const int before = scene.ObjectCount();
    scene.effects.BurnTheCar(points, 5);
    // A Ref turns false once its target is destroyed, so it can still be tested after the wreck
    // has gone; a raw pointer would dangle.
    std::vector<engine::Ref<engine::ParticleSystem>> flames;
    for (engine::Transform* point : points)
        for (auto* p : point->gameObject().getComponentsInChildren<engine::ParticleSystem>())
            flames.emplace_back(p);
    ASSERT_GE(flames.size(), 5u);

    scene.seconds(5);
    for (const auto& flame : flames) {
        EXPECT_TRUE(flame->isPlaying());
        EXPECT_GT(flame->particleCount(), 0);
    }
    // The fires ride with the wreck when it is thrown.
    wreck->transform().setPosition({10, 3, 50});
    // Read without running a frame: the flame follows through its parent transform, not through an
    // update.
    EXPECT_NEAR(flames.front()->transform().position().x, points.front()->position().x, 1e-4f);

    scene.world.destroy(wreck);
    scene.frames(1);
    for (const auto& flame : flames)
        EXPECT_FALSE(flame);
    // The six missing objects are the wreck and its five points. A fire left behind would make the
    // count higher.
    EXPECT_EQ(scene.ObjectCount(), before - 6);
}

TEST(HitEffects, AMoneyPopUpShowsOnceWhereItIsAskedAndGoes) {
    Scenario scene;
    engine::GameObject* box = scene.object("Box");
    box->transform().setPosition({1, 2, 3});
    engine::GameObject* above = scene.object("Above");
    above->transform().setPosition({1, 5, 3});

    auto* popUp = box->addComponent<HitEffectAddMoney>();
    // Set after the component is added but before the first frame, which is when the text is made.
    popUp->mMoneyNumber = 1200;
    scene.frames(1);
    // A reference to the live list, so the later checks see entries move and disappear without
    // fetching it again.
    const auto& texts = engine::FloatingText::current().entries();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+1,200");
    EXPECT_EQ(texts[0].style, "default");
    EXPECT_FLOAT_EQ(texts[0].origin.y, 2);

    scene.seconds(0.5f);
    ASSERT_EQ(texts.size(), 1u) << "one pop-up per showing, not one a frame";
    EXPECT_GT(texts[0].position.y, 2);
    scene.seconds(2);
    EXPECT_TRUE(texts.empty());

    // Switched on again, a pooled pop-up shows again, here over the override node.
    popUp->overrideTransform = above;
    popUp->mMoneyNumber = 25;
    // Off and on with no frame between them is enough to make the pop-up show again, now with the
    // new number and at y = 5 instead of the box's 2.
    box->setActive(false);
    box->setActive(true);
    scene.frames(1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "+25");
    EXPECT_FLOAT_EQ(texts[0].origin.y, 5);
}

TEST(HitEffects, ExplosionOffsetsStayBetweenTheirCorners) {
    Scenario scene;
    const HitEffectConfig& config =
        *scene.object("HitEffectConfig")->addComponent<HitEffectConfig>();
    EXPECT_EQ(HitEffectConfig::mInstance, &config);
    // The range checks alone would pass for a constant offset, so these flags require values near
    // both ends. If x is drawn evenly from -2 to 2, each end band takes an eighth of the 400
    // draws.
    bool reachedLow = false, reachedHigh = false;
    for (int i = 0; i < 400; ++i) {
        const Vec3 offset =
            HitEffectConfig::RandomOffset(config.mBigThingPoint1, config.mBigThingPoint2);
        EXPECT_GE(offset.x, -2);
        EXPECT_LE(offset.x, 2);
        EXPECT_FLOAT_EQ(offset.y, -1);  // both corners share y
        EXPECT_GE(offset.z, -2);
        EXPECT_LE(offset.z, 2);
        reachedLow |= offset.x < -1.5f;
        reachedHigh |= offset.x > 1.5f;
    }
    EXPECT_TRUE(reachedLow && reachedHigh);
}
