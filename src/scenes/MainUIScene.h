// The main interface scene: MainUI on its canvas with the home, garage, in-race and settings
// panels. It is never unloaded; race levels are loaded beside it.
#pragma once

namespace engine {
class Scene;
}

void BuildMainUIScene(engine::Scene& scene);
