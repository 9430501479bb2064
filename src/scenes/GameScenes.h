// The game's scenes, registered with the world by name.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

inline constexpr std::string_view kStartSceneName = "Scenes/Start";
inline constexpr std::string_view kLoadGameSceneName = "Scenes/LoadGame";
inline constexpr std::string_view kMainUISceneName = "Scenes/MainUI";
inline constexpr std::string_view kPhysicsSandboxSceneName = "PhysicsSandbox";
// The scene the game starts in.
inline constexpr std::string_view kFirstSceneName = kStartSceneName;

void RegisterGameScenes(engine::World& world);

// The account store's loader with the default-account converter, as the loading scene holds it.
// Creating it sets up the store: the default account on a first launch, then the save file.
engine::GameObject* BuildAccountStore();
