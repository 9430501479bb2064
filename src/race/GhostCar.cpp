// Showing the stored best run beside the player's car, and the gap to it.
#include "race/GhostCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "race/GhostRecorder.h"

namespace {
using Materials = std::map<const engine::Material*, std::shared_ptr<engine::Material>>;

// Copies are keyed by the source material's address, so parts that share a material also share one
// see-through copy. A part without a material uses the null key and gets a default material.
std::shared_ptr<engine::Material> SeeThrough(const std::shared_ptr<engine::Material>& from,
                                             Materials& made) {
    std::shared_ptr<engine::Material>& copy = made[from.get()];
    if (!copy) {
        copy = std::make_shared<engine::Material>(from ? *from : engine::Material{});
        // Multiplies the alpha, so glass at 0.5 ends at 0.175 and stays fainter than the bodywork.
        copy->color.a *= GhostCar::kAlpha;
        copy->transparent = true;
    }
    return copy;
}

// Goes depth first, putting the meshes of from on to and then making one object for each active
// child. The transform of the root is not copied here: CopyModel handles its scale and update its
// pose.
void Mirror(const engine::Transform& from, engine::GameObject& to, Materials& made) {
    for (const engine::MeshRenderer* part :
         from.gameObject().getComponents<engine::MeshRenderer>()) {
        if (part->enabled() && part->mesh)
            to.addComponent<engine::MeshRenderer>(part->mesh, SeeThrough(part->material, made));
    }
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        const engine::Transform& child = *from.child(i);
        // An inactive child is left out together with everything under it.
        if (!child.gameObject().activeSelf()) continue;
        engine::GameObject* copy =
            engine::World::current().createObject(child.gameObject().name(), &to.transform());
        copy->transform().setLocalPosition(child.localPosition());
        copy->transform().setLocalRotation(child.localRotation());
        copy->transform().setLocalScale(child.localScale());
        Mirror(child, *copy, made);
    }
}

}  // namespace

// Fills ghost_ on success and otherwise leaves it as it was. A missing file is passed over without
// a log line, while any other failure is logged the first time its path comes up.
void GhostCar::Load(const GhostLevel& level) {
    const std::string path = GhostFile::PathOf(level);
    GhostFile::Reading reading = GhostFile::Read(path, level);
    if (reading.read()) {
        ghost_ = std::move(reading.ghost);
        return;
    }
    if (reading.outcome != GhostFile::Reading::Outcome::Missing && reported_.insert(path).second)
        engine::Log::warning("ghost: " + path + " is not shown: " + reading.reason);
}

void GhostCar::CopyModel(const engine::Transform& model) {
    if (copy_) engine::destroy(copy_.get());
    engine::GameObject* copy = world().createObject("Model", &mCar->transform());
    // Lives for this one copy, so the next car starts with fresh materials.
    Materials made;
    Mirror(model, *copy, made);
    mCar->transform().setLocalScale(model.lossyScale());
    copy_ = copy;
    copiedFrom_ = &model.gameObject();
}

void GhostCar::Show(bool car, bool gap) {
    if (mCar && mCar->activeSelf() != car) mCar->setActive(car);
    if (mGapText && mGapText->gameObject().activeSelf() != gap)
        mGapText->gameObject().setActive(gap);
}

void GhostCar::ShowGap(const char* term, const char* format, double value) {
    // Comparing the term by address is enough because update passes the same literals each time.
    // The null gapTerm_ at the start lets the first call through.
    if (!mGapText || (term == gapTerm_ && value == gapValue_)) return;
    gapTerm_ = term;
    gapValue_ = value;
    char number[32];
    std::snprintf(number, sizeof number, format, value);
    std::string text = engine::Localization::getTerm(term);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, number);
    mGapText->setText(text);
}

void GhostCar::update() {
    const std::optional<GhostLevel> none;
    const std::optional<GhostLevel>& level = mRecorder ? mRecorder->Level() : none;
    // switchSeen_ starts at -1 and the counter at 0, so the first update reads the setting.
    // Turning the switch back on for the same level loads the ghost again.
    if (level != loadedFor_ || switchSeen_ != GhostRecorder::SwitchChanges()) {
        switchSeen_ = GhostRecorder::SwitchChanges();
        on_ = GhostRecorder::IsOn();
        if (level != loadedFor_ || !on_) ghost_.reset();
        loadedFor_ = level;
        if (level && on_ && !ghost_) Load(*level);
    }
    const CurrentRace* race = CurrentRace::Get();
    const engine::Transform* model = race ? race->PlayerCarModel() : nullptr;
    // Without a recorder the level is none and ghost_ has been reset above, so testing ghost_
    // first keeps mRecorder from being used while null.
    if (!ghost_ || !mRecorder->IsRacing() || !model || !mCar || !on_) {
        Show(false, false);
        return;
    }
    const int steps = mRecorder->RaceSteps();
    const int frames = static_cast<int>(ghost_->mPoses.size());
    if (steps >= frames) {
        Show(false, true);
        // With 100 steps run against 90 stored poses, the player is 10 steps behind, shown as
        // +0.2.
        const double behind = static_cast<double>(steps - frames) * Ghost::kStepSeconds;
        ShowGap("ghost_gap_seconds", "+%.1f", std::round(behind * 10.0) / 10.0);
        return;
    }
    if (copiedFrom_.get() != &model->gameObject()) CopyModel(*model);
    // Between the last step and the next, by the time the frame has gone past the last one.
    const engine::FrameClock& clock = world().clock();
    // Clamped so that a late frame blends no further than the next pose.
    const double since = (clock.time() - clock.fixedTime()) / Ghost::kStepSeconds;
    // After 50 steps the latest pose is index 49; half a step later this is 49.5.
    const float at =
        static_cast<float>(steps - 1) + static_cast<float>(std::clamp(since, 0.0, 1.0));
    const GhostPose pose = ghost_->PoseAt(at);
    mCar->transform().setPositionAndRotation(pose.mPosition, pose.mRotation);
    Show(true, true);
    const float ahead = engine::Vec3::dot(pose.mPosition - model->position(), model->forward());
    // Adding 0.0 turns a rounded -0.0 into 0.0, so the sign shown is plus.
    ShowGap("ghost_gap_metres", "%+.0f", std::round(ahead) + 0.0);
}
