// HitEffectTemplates: the hit effects' templates: the effect manager with its pools, the fires
// of a burning wreck, and the breakable props and volumes that street blocks place.
#pragma once

#include "engine/core/Prefab.h"

// Pool sizes of the effect manager.
inline constexpr int kHitBigThingPool = 3;
inline constexpr int kHitBigThingPool2 = 4;
inline constexpr int kHydrantPool = 5;

// The hit-effect manager on an object of its own, its pools as children: impacts of both
// levels, the box and trash-bin bursts and the water jets (inactive); every wreck fire variant
// as its fire templates. The manager makes its coin burst itself.
engine::Prefab HitEffectManagerTemplate();
// A fire burning on a wreck; it burns until the wreck goes.
engine::Prefab WreckFireTemplate(int variant);
inline constexpr int kWreckFireVariants = 2;

// Props stand with their origin on the ground. Boxes, hydrants and bins are light bodies that
// the getaway car throws.
engine::Prefab HitBoxPropTemplate();
engine::Prefab HydrantPropTemplate();
engine::Prefab TrashbinPropTemplate();
// A roadside bush that sheds its leaves when hit (its own effect, a ParticleEnterTrigger).
engine::Prefab BushPropTemplate();
// Trigger volumes across the road: an explosion whose police cars the scene lists, and a
// firework above the road.
engine::Prefab BoomVolumeTemplate();
engine::Prefab FireWorkVolumeTemplate();
