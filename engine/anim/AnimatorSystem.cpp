// Steps the animators of the current world.
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem& AnimatorSystem::current() {
    return World::current().ensureService<AnimatorSystem>();
}

void AnimatorSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    for (Ref<Animator>& a : animators_) {
        if (a == &animator) a.reset();
    }
}

void AnimatorSystem::animate(float dt) {
    // Animators enabled by an event during this pass start on the next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = animators_[i].get(); a && a->isActiveAndEnabled()) a->advance(dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
