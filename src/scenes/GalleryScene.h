// The gallery: every kind of thing the engine draws and plays, in one scene, to tune the look.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

inline constexpr std::string_view kGallerySceneName = "Gallery";

void BuildGallery(engine::Scene& scene);

// The localization term of a sound button's label ("gallery_sound_" and the clip's name).
std::string GallerySoundTerm(std::string_view clipName);
