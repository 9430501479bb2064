// HitEffectAddMoney: showing the money pop-up through the world's floating texts.
#include "race/HitEffectAddMoney.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/text/FloatingText.h"

void HitEffectAddMoney::AddMoneyEffect(int MoneyNumber) {
    const engine::Transform& node =
        overrideTransform ? overrideTransform->transform() : transform();
    engine::FloatingText::add(node, "+" + engine::formatN0(MoneyNumber),
                              engine::FloatingText::kDefaultStyle);
}

void HitEffectAddMoney::onEnable() {
    pending_ = true;
}

void HitEffectAddMoney::update() {
    // The pop-up waits for the first update after enabling, so the amount and override node are
    // read then, and values set just after switching on still count. Enabling twice before that
    // update shows one pop-up.
    if (!pending_) return;
    pending_ = false;
    AddMoneyEffect(mMoneyNumber);
}
