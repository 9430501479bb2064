// The game's scenes, registered with the world by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/ads/AdNetwork.h"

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

// What the services every scene relies on are set up with.
struct GameServiceOptions {
    bool headless = false;          // no sound device, no interface drawing
    engine::AdNetworkSettings ads;  // the simulated ad network's behaviour
    std::string language;           // empty: the start scene's own choice
};

// The services, in the order their frame steps must run: input before the interface reads it;
// sound before any source exists; the ad network before the ad manager asks for it.
void InstallGameServices(engine::World& world, const GameServiceOptions& options);

// The account store's loader with the default-account converter, as the loading scene holds it.
// Creating it sets up the store: the default account on a first launch, then the save file.
engine::GameObject* BuildAccountStore();
