// The bots' taps, their patience with ads and their report.
#include "autoplay/BotHands.h"

#include <optional>

#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/ClickGate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "services/AdScreen.h"
#include "ui/HomePanel.h"
#include "ui/ModePicker.h"

namespace {
constexpr int kAdSearchFrames = 30;  // while there is no ad screen, look again this often
}  // namespace

BotHands::BotHands() = default;
BotHands::~BotHands() = default;

// Made on first use, once the input service stands.
engine::ScriptedInput& BotHands::input() {
    if (!input_) input_ = std::make_unique<engine::ScriptedInput>();
    return *input_;
}

bool BotHands::adInTheWay(engine::World& world) {
    // Looked up once (a search of every object costs as much as a race frame), then kept.
    if (!ads_ && engine::Time::frameCount() % kAdSearchFrames == 0)
        ads_ = world.findObjectOfType<AdScreen>();
    AdScreen* ads = ads_.get();
    if (!ads || !ads->mOverlay || !ads->mOverlay->activeInHierarchy()) return false;
    // A rewarded video is watched to its end, as its countdown asks: closed before, it pays
    // nothing.
    const engine::AdNetwork* network = world.service<engine::AdNetwork>();
    const std::optional<engine::AdOverlay> ad = network ? network->overlay() : std::nullopt;
    const bool watching = ad && ad->format == engine::AdFormat::RewardedVideo && !ad->ended;
    if (!watching && ads->mClose && ads->mClose->activeInHierarchy() && !input().pending())
        tapButton(ads->transform(), "Close");
    return true;
}

bool BotHands::tapButton(engine::Transform& panel, std::string_view name) {
    engine::GameObject* button = FindByName(panel, name);
    if (!button || !button->activeInHierarchy()) return false;
    // As a player waits for a screen to settle: a tap on one still opening would do nothing.
    if (!engine::ClickGate::clicksAllowed(*button)) return false;
    engine::UiSystem::current().layoutNow();
    const engine::Vec2 centre = engine::RectTransform::of(*button).screenRect().center();
    input().tap(centre, engine::Time::frameCount() + 1);
    return true;
}

bool BotHands::pickMode(HomePanel& home, RaceMode mode) {
    const ModePicker* picker = home.mModePicker.get();
    if (!picker || picker->mRaceMode == mode) return true;
    if (!input().pending())
        tapButton(home.transform(), "Mode_" + std::string(ModePicker::ModeName(mode)));
    return false;
}

engine::GameObject* BotHands::FindByName(engine::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t.gameObject();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (engine::GameObject* found = FindByName(*t.child(i), name)) return found;
    }
    return nullptr;
}

void BotHands::report(const std::string& line) {
    if (!outcome_.empty()) outcome_ += "\n";
    outcome_ += line;
}

void BotHands::record(const RaceReportRow& row) {
    if (recordPath_.empty() || recordFailed_) return;
    std::string error;
    if (RaceReport::Append(recordPath_, row, &error)) return;
    recordFailed_ = true;
    report("autoplay: the race report stops here: " + error);
}
