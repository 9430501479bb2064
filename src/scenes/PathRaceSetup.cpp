// The path race's objects in the main interface scene: the manager with its cars, templates,
// name table and levels, the hit effects, and the in-race panel's race widgets and figures.
#include "scenes/PathRaceSetup.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/NationalFlags.h"
#include "content/path/PathCarTemplates.h"
#include "content/path/PathLevels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathCarNameConfig.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/TrackEventTrigger.h"
#include "race/HitEffectManager.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/RaceNamePlates.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec3;
using UiKit::Palette;

constexpr const char* kNameTable = "tables/OpponentNames.csv";

// The grid: the player at the back in the middle, the opponents staggered ahead of it over
// three lanes. Bodies are 3.6 m long and 1.45 m wide, so neighbours never touch.
constexpr float kPlayerStart = 10.0f;
constexpr int kOpponents = 15;
constexpr float kFirstOpponentStart = 16.0f;
constexpr float kOpponentSpacing = 2.5f;  // metres between consecutive starts
constexpr float kLanes[] = {-1.5f, 0.0f, 1.5f};
constexpr int kLaneCount = 3;

// Kill captions: pop in, hold, gone.
constexpr float kPopInSeconds = 0.15f;
constexpr float kPopHoldSeconds = 1.2f;
constexpr float kPopSmall = 0.6f;

// The progress bar's icons, in reference pixels: their size and their height off the bar.
constexpr float kIconSize = 36.0f;
constexpr float kIconRise = 30.0f;
// The fail screen's figures sit on one line between its card and its back-to-start button.
constexpr float kCrashFiguresY = -340.0f;

PathPlayer* AddCar(PathCarManager& race, const engine::Prefab& prefab, float start, float offset) {
    auto* car = prefab.instantiate(&race.transform())->getComponent<PathPlayer>();
    car->mDistanceTravelled = start;
    car->mXOffset = offset;
    car->mPathCarManager = &race;
    StandOnStraightRoad(*car);
    race.mPathPlayerList.emplace_back(car);
    return car;
}

void AddNameTable(PathCarManager& race) {
    auto* names = race.gameObject().addComponent<PathCarNameConfig>();
    std::string error;
    if (std::optional<std::string> text = engine::FileIO::readAsset(kNameTable, &error))
        names->mCarNameConfig = std::move(*text);
    else
        engine::Log::warning("PathCarNameConfig: no opponent names: " + error);
    names->mNationalFlagSprites = MakeNationalFlags();
    race.mPathCarNameConfig = names;
}

// "Pop" under the animator's object shows for a moment each time the trigger fires.
engine::Animator* PopAnimator(engine::GameObject& holder, const std::string& trigger) {
    const Vec3 small{kPopSmall, kPopSmall, 1};
    engine::AnimationClip idle;
    idle.active("Pop", {{0, false}});
    engine::AnimationClip pop;
    pop.active("Pop", {{0, true}, {kPopHoldSeconds, false}})
        .scale("Pop", {{0, small}, {kPopInSeconds, Vec3::one()}});
    engine::AnimatorController c;
    c.state("Idle").clip(idle);
    c.state("Pop").clip(pop);
    c.transition(engine::AnimatorController::kAnyState, "Pop", trigger);
    c.transition("Pop", "Idle", "").exitTime(1.0f);
    auto* animator = holder.addComponent<engine::Animator>();
    animator->setController(std::move(c));
    return animator;
}

// The level's progress along the top of the screen: the fill, its two end markers (the left
// one under the bar, the right one over it) and the icons that ride on them, the player's under
// the bar and the leader's over it.
void ProgressBar(GamingResult& result) {
    engine::Image* track = UiKit::Panel(result.transform(), "ProgressBar", {0.5f, 1.0f}, {0, -170},
                                        {560, 28}, Palette::kSurface, 0);
    track->raycastTarget = false;
    engine::Image* fill = UiKit::Panel(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {552, 20},
                                       Palette::kAccent, 0);
    fill->raycastTarget = false;
    fill->setType(engine::ImageType::Filled);
    fill->setFillMethod(engine::FillMethod::Horizontal);
    fill->setFillAmount(0);
    result.mProgressBarImage = fill;
    result.mMin = UiKit::Element(fill->transform(), "Min", {0.0f, 0.5f}, {0, -kIconRise}, {0, 0});
    result.mMax = UiKit::Element(fill->transform(), "Max", {1.0f, 0.5f}, {0, kIconRise}, {0, 0});
    result.mProgressIconImage =
        UiKit::Picture(track->transform(), "PlayerIcon", {0.0f, 0.5f}, {0, -kIconRise},
                       {kIconSize, kIconSize}, engine::Sprite::circle(32), Palette::kText);
    result.mProgressFirstIconImage =
        UiKit::Picture(track->transform(), "LeaderIcon", {0.0f, 0.5f}, {0, kIconRise},
                       {kIconSize, kIconSize}, engine::Sprite::circle(32), Palette::kGo);
    // Each icon says whose it is: the player's below it, the leader's beside it.
    UiKit::Label(result.mProgressIconImage->transform(), "Label", UiKit::Term("hud_you"),
                 {0.5f, 0.0f}, {0, -kIconSize}, {120, 30}, 24, Palette::kText);
    UiKit::Label(result.mProgressFirstIconImage->transform(), "Label", UiKit::Term("hud_leader"),
                 {1.0f, 0.5f}, {120, 0}, {110, 30}, 24, Palette::kGo,
                 engine::TextAnchor::MiddleLeft);
}

// The kill mark: a target in the accent's red, one object to show or hide. The kill count
// wears it small; a kill pops it up large.
void KillMark(engine::Transform& root, const std::string& name, engine::Vec2 anchor,
              engine::Vec2 centre, float size) {
    constexpr engine::Color kRed = engine::Color::rgb255(235, 72, 60);
    const engine::Vec2 middle{0.5f, 0.5f};
    engine::Transform& mark =
        UiKit::Picture(root, name, anchor, centre, {size, size}, engine::Sprite::circle(128), kRed)
            ->transform();
    UiKit::Picture(mark, "Ring", middle, {0, 0}, {size * 0.64f, size * 0.64f},
                   engine::Sprite::circle(128), Palette::kSurface);
    UiKit::Picture(mark, "Dot", middle, {0, 0}, {size * 0.27f, size * 0.27f},
                   engine::Sprite::circle(64), kRed);
}

// A light veil along the top keeps the status line and the bar readable over a bright sky. It
// fades out downward, so no edge cuts across the sky; darker, it would turn the sun grey.
void Veil(GamingResult& result) {
    constexpr int kBands = 32;
    constexpr float kTopAlpha = 0.22f;
    std::vector<engine::Color> bands;
    for (int band = 0; band < kBands; ++band)
        bands.emplace_back(0.0f, 0.0f, 0.0f,
                           kTopAlpha * (1.0f - static_cast<float>(band) / kBands));
    UiKit::Picture(result.transform(), "Veil", {0.5f, 1.0f}, {0, 0}, {720, 260},
                   engine::Sprite::stripes(bands, true, 1, kBands));
}

// The player's rank and kills on the left, the level in the middle, the money on the right.
void StatusLine(GamingResult& result) {
    engine::Transform& root = result.transform();
    UiKit::Label(root, "LevelCaption", UiKit::Term("hud_level"), {0.5f, 1.0f}, {0, -16}, {200, 40},
                 32, Palette::kText)
        ->gameObject()
        .addComponent<engine::Outline>()
        ->effectDistance = {2, -2};
    result.mRankingText = UiKit::Label(root, "Ranking", "", {0.0f, 1.0f}, {28, -40}, {180, 72}, 56,
                                       Palette::kAccent, engine::TextAnchor::MiddleLeft);
    KillMark(root, "KillIcon", {0.0f, 1.0f}, {190, -54}, 44);
    result.mCurrentKillNumText =
        UiKit::Label(root, "Kills", "", {0.0f, 1.0f}, {244, -40}, {120, 72}, 48, Palette::kText,
                     engine::TextAnchor::MiddleLeft);
    result.mCheckPointText =
        UiKit::Label(root, "Level", "", {0.5f, 1.0f}, {0, -54}, {200, 60}, 52, Palette::kAccent);
    result.mCheckPointText->gameObject().addComponent<engine::Outline>()->effectDistance = {2, -2};
    result.mMoneyText = UiKit::Label(root, "Money", "", {1.0f, 1.0f}, {-28, -40}, {240, 72}, 44,
                                     Palette::kText, engine::TextAnchor::MiddleRight);
}

GamingResult* BuildResult(GamingPanel& gaming, engine::Transform& body) {
    auto* result = UiKit::Fill(body, "GamingResult")->addComponent<GamingResult>();
    Veil(*result);
    ProgressBar(*result);
    StatusLine(*result);

    engine::GameObject* caption =
        UiKit::Element(result->transform(), "KillReward", {0.5f, 0.5f}, {0, 300}, {640, 96});
    result->mKillRewardText = UiKit::Label(caption->transform(), "Pop", "", {0.5f, 0.5f}, {0, 0},
                                           {640, 96}, 56, Palette::kAccent);
    gaming.mKillRewardAnimator = PopAnimator(*caption, "KillReward");

    engine::GameObject* badge =
        UiKit::Element(result->transform(), "KillBadge", {0.5f, 0.5f}, {0, 420}, {120, 120});
    KillMark(badge->transform(), "Pop", {0.5f, 0.5f}, {0, 0}, 120);
    gaming.mKillAnimator = PopAnimator(*badge, "KillPlayer");

    // Name plates keep off every figure, bar, icon and caption of the display; the veil behind
    // them is only shade, so a plate may show between them.
    auto* plates = result->gameObject().addComponent<RaceNamePlates>();
    for (engine::Text* text : result->gameObject().getComponentsInChildren<engine::Text>(true))
        plates->mInterfaceRects.emplace_back(&engine::RectTransform::of(text->gameObject()));
    for (const char* part : {"ProgressBar", "ProgressBar/PlayerIcon", "ProgressBar/LeaderIcon",
                             "KillIcon", "KillBadge/Pop"})
        if (engine::Transform* found = result->transform().find(part))
            plates->mInterfaceRects.emplace_back(&engine::RectTransform::of(found->gameObject()));
    return result;
}
}  // namespace

void StandOnStraightRoad(PathPlayer& car) {
    car.transform().setPosition({0, 0, car.mDistanceTravelled});
    car.transform().setRotation(engine::Quat::lookRotation(Vec3::forward(), Vec3::right()));
}

PathCarManager* BuildPathRace() {
    engine::createObject("HitEffectManager")->addComponent<HitEffectManager>();
    auto* race = engine::createObject("PathCarManager")->addComponent<PathCarManager>();
    AddNameTable(*race);
    race->mSceneNameList = PathLevelSceneNames();
    for (int v = 0; v < kPathBigCarVariants; ++v)
        race->mBigCarList.push_back(PathBigCarTemplate(v));
    race->mSpeedProp = PathSpeedPropTemplate();

    PathPlayer* player = AddCar(*race, PathPlayerCarTemplate(), kPlayerStart, 0);
    race->mMainCamera = player->mCameraFollow;
    const engine::Prefab opponent = PathOpponentTemplate();
    for (int i = 0; i < kOpponents; ++i)
        AddCar(*race, opponent, kFirstOpponentStart + kOpponentSpacing * static_cast<float>(i),
               kLanes[i % kLaneCount]);
    return race;
}

void BuildPathRaceHud(GamingPanel& gaming, engine::Transform& body, PathCarManager& race) {
    engine::GameObject* area = UiKit::Fill(body, "DragArea");
    area->addComponent<engine::NoDraw>();
    auto* steering = area->addComponent<TrackEventTrigger>();
    steering->mEventTrigger = area->addComponent<engine::PointerEvents>();
    steering->mPathPlayer = race.PlayerCar();
    gaming.mTrackEventTrigger = steering;
    gaming.mGamingResult = BuildResult(gaming, body);
}

void BuildPathRaceCrashFigures(GamingResult& result, engine::Transform& failScreen) {
    result.mDieCompletedText = UiKit::Label(failScreen, "Completed", "", {0.5f, 0.5f},
                                            {-150, kCrashFiguresY}, {280, 48}, 36, Palette::kText);
    result.mDieKillText = UiKit::Label(failScreen, "DieKills", "", {0.5f, 0.5f},
                                       {150, kCrashFiguresY}, {280, 48}, 36, Palette::kText);
}
