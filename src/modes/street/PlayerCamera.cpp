// The street camera's follow and aim steps, its path lookups and its crash zoom.
#include "modes/street/PlayerCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeManager.h"

// Moves and turns the street camera behind the getaway car once per lateUpdate, and runs a
// separate field-of-view zoom on request. The position step comes first because the aim step uses
// both the camera's new position and the path point found there. Path points come from the blocks'
// camera paths, searched by z.
PlayerCamera* PlayerCamera::mInstance = nullptr;

PlayerCamera::PlayerCamera() {
    mInstance = this;
}

PlayerCamera::~PlayerCamera() {
    if (mInstance == this) mInstance = nullptr;
}

// Only z selects the segment, so a path must run towards greater z. On a hit, x is replaced and w
// is 1; on a miss, the position comes back unchanged with w at -1.
PathLookup PlayerCamera::GetPathPosition(
    engine::Vec3 position, const std::vector<engine::Ref<engine::GameObject>>& from_path) {
    PathLookup found{position.x, position.y, position.z, -1};
    for (std::size_t i = 0; i + 1 < from_path.size(); ++i) {
        if (!from_path[i] || !from_path[i + 1]) continue;
        const engine::Vec3 a = from_path[i]->transform().position();
        const engine::Vec3 b = from_path[i + 1]->transform().position();
        if (position.z >= a.z && position.z <= b.z) {
            // Between x 0 at z 10 and x 4 at z 20, a position at z 15 gets x = 0 + 4 * 5 / 10 = 2.
            // Equal z values take a.x to avoid dividing by zero.
            found.x = b.z == a.z ? a.x : a.x + (b.x - a.x) * (position.z - a.z) / (b.z - a.z);
            found.w = 1;
            return found;
        }
    }
    return found;
}

// The bank block is tried before the block list, and the first path covering the z wins.
engine::Vec3 PlayerCamera::GetPathPosition(engine::Vec3 position) const {
    const StreeManager* street = StreeManager::mInstance;
    if (!street) return position;
    auto look = [&](const StreeBlock* block, engine::Vec3& out) {
        if (!block) return false;
        const PathLookup hit = GetPathPosition(position, block->mCamaraPath);
        out = {hit.x, hit.y, hit.z};
        return hit.w > 0;
    };
    engine::Vec3 out;
    if (look(street->mBankBlock.get(), out)) return out;
    for (const engine::Ref<StreeBlock>& block : street->mBlockList) {
        if (look(block.get(), out)) return out;
    }
    return position;
}

void PlayerCamera::Focus(float focus_time) {
    if (!mCamera) return;
    // A repeated call replaces the running zoom; otherwise two sequences would write the field of
    // view together.
    engine::Tweens::kill(kFocusTweenId);
    engine::Camera* camera = mCamera.get();
    auto fov = [camera] { return camera->fieldOfView; };
    auto setFov = [camera](float v) { camera->fieldOfView = v; };
    engine::Sequence& zoom = engine::sequence(*this).setId(kFocusTweenId);
    zoom.append(engine::tweenValue(*this, fov, setFov, kFocusFieldOfView, kFocusTweenSeconds));
    zoom.appendInterval(focus_time);
    zoom.append(engine::tweenValue(*this, fov, setFov, kOpenFieldOfView, kFocusTweenSeconds));
}

void PlayerCamera::lateUpdate() {
    const StreeManager* street = StreeManager::mInstance;
    PlayerVehicles* car = street ? street->mPlayerVehicles.get() : nullptr;
    if (!mIsUpdate || !car || !street->mBankBlock || street->mBankBlock->mFinishPoint.empty() ||
        !street->mBankBlock->mFinishPoint[0])
        return;
    const engine::Vec3 c = car->transform().position();
    const float axis = street->mBankBlock->mFinishPoint[0]->transform().position().x;
    const float dt = engine::Time::deltaTime();
    engine::Vec3 q{};
    engine::Transform& self = transform();
    if (mIsUpdatePosition) {
        engine::Vec3 t = c + mOffset;
        // The last step can overshoot 1, hence the clamps where both factors are used. At 1 the
        // camera sits exactly on its target.
        if (mFollowFact < 1) mFollowFact += dt * mFollowTimeScale;
        if (mLookFact < 1) mLookFact += dt * mFollowTimeScale;
        if (mIsFixOnPath) {
            q = GetPathPosition(t);
            t.y = q.y;
            t.z = q.z;
        }
        // The x comes from the first finish point, so the camera doesn't follow the car sideways.
        self.setPosition(engine::Vec3::lerp(self.position(), {axis, t.y, t.z},
                                            std::clamp(mFollowFact, 0.0f, 1.0f)));
    }
    if (mIsUpdateLookat) {
        engine::Vec3 aim;
        if (mLookAt) mLookAt->transform().setPosition({axis, c.y, c.z});
        const engine::Vec3 marker =
            mLookAt ? mLookAt->transform().position() : engine::Vec3{axis, c.y, c.z};
        if (mIsLookFixOnPath)
            aim = q - mOffset + mFixOnPathLookAtOffset;
        else
            aim = engine::Vec3::lerp(self.position(), marker, std::clamp(mLookFact, 0.0f, 1.0f));
        const engine::Vec3 toward = aim - self.position();
        // A zero vector has no direction. This happens while mLookFact is 0, when the blended aim
        // equals the camera's own position; the rotation then stays as it was.
        if (toward.length() > 0.0f)
            self.setRotation(engine::Quat::lookRotation(toward.normalized(), engine::Vec3::up()));
    }
}
