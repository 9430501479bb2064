// The loading scene and the loading panel it shows (which outlives it as the video overlay).
#pragma once

namespace engine {
class Scene;
}
class LoadingPanel;

// The account store's loader, the audio manager's loader, the analytics and ad managers, the
// loading panel and LoadGame; everything but the loaders and LoadGame survives the scene.
void BuildLoadGameScene(engine::Scene& scene);
// The loading panel on its own screen canvas above every other, kept across scene loads: a
// flat dark screen with the logo and the title, the progress bar with its label, the spinner
// of the video wait and the no-video notice (both hidden).
LoadingPanel* BuildLoadingPanel();
