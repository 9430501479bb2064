// The vehicle demo: a walled arena for free driving the force car, with ramps, a jump under a
// slow-motion volume, viewpoint volumes, heavy big things crossing the street, breakable props
// and the scene police of all three kinds. Reached as the home screen's "Free drive" and as
// `laneclash --scene VehicleDemo`.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}

class DemoRace;

inline constexpr std::string_view kVehicleDemoSceneName = "VehicleDemo";

// Builds the arena in the scene being built (or the active scene). Beside the main interface
// the car waits on its start mark for the home screen's start; on its own it drives at once.
DemoRace* BuildVehicleDemo();

void BuildVehicleDemoScene(engine::Scene& scene);
