// AnimatedPanel: a panel filling the canvas, its content under "Body", shown and hidden by the
// triggers "ShowPanel" (the body pops in) and "HidePanel" (it shrinks away and switches off).
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "ui/kit/UiKit.h"

engine::AnimatorController PanelController();

// Starts hidden; T derives from MainUI_Panel.
template <class T>
T* PlacePanel(engine::Transform& canvas, const std::string& name) {
    engine::GameObject* object = UiKit::Fill(canvas, name);
    UiKit::Fill(object->transform(), "Body");
    auto* panel = object->addComponent<T>();
    auto* animator = object->addComponent<engine::Animator>();
    animator->setController(PanelController());
    panel->mAnimator = animator;
    return panel;
}
