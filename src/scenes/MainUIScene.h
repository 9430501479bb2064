// The main interface scene: MainUI on its canvas with the home, garage, in-race and settings
// panels. It is never unloaded; race levels are loaded beside it.
#pragma once

#include <functional>
#include <string>

#include "scenes/StreetRaceSetup.h"
#include "scenes/TrackRaceSetup.h"
#include "scenes/VehicleDemoSetup.h"

namespace engine {
class Scene;
}

class GamingPanel;
class GaragePanel;
class HomePanel;
class MainUI;
class PathCarManager;
class SettingPanel;

// What the game builds with the defaults; tests hand in a race of their own.
struct MainInterfaceOptions {
    // Builds the path race the interface starts and steers, at the moment the game builds its
    // own; empty: the game's race.
    std::function<PathCarManager*()> race;
    // The scene loaded beside the interface while the street chase is the chosen mode.
    std::string streetScene{kStreetSceneName};
    // The scene loaded beside the interface while the track race is the chosen mode, at the
    // moment it is chosen.
    std::function<std::string()> trackScene = TrackSceneForAccount;
    // The arena loaded beside the interface while the free drive is the chosen mode.
    std::string demoScene{kVehicleDemoSceneName};
};

// The main interface's parts, as the panels reach one another through MainUI.
struct MainInterfaceParts {
    MainUI* ui = nullptr;
    HomePanel* home = nullptr;
    SettingPanel* setting = nullptr;
    GaragePanel* garage = nullptr;
    GamingPanel* gaming = nullptr;
    PathCarManager* race = nullptr;
};

// Builds the interface in the scene being built (or, called outside a scene load, in the
// active scene).
MainInterfaceParts BuildMainInterface(const MainInterfaceOptions& options = {});

void BuildMainUIScene(engine::Scene& scene);
