// PathLevels: the four path race levels as plans for the level builder: a coast road, rolling
// hills, a city of right-angle bends and a canyon with two jumps.
#include "content/path/PathLevels.h"

#include <functional>

#include "content/path/PathLevelBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {
using engine::Color;
using Kind = PathLevelCarKind;
using Prop = PathLevelProp;

// The traffic and police every level starts with, beyond the grid of opponents (which ends
// about 50 m in). Small and big cars further than 200 m from the player leave the race, so
// they wait within reach of the start; the police run ahead and block.
std::vector<PathLevelCar> StartTraffic(float policeAt) {
    // Entries are positional: kind, distance along the road, then offset across it, so swapping
    // the two numbers would still compile. The offsets ±0.8 and ±2.4 are the centres of the four
    // lanes that RoadStyle's defaults draw: 6.4 m of road with lines at -1.6, 0 and 1.6. The list
    // is not sorted by distance. Cars that share a distance need different lanes: City's police at
    // 110 drives abreast of the small car at 110, at 0.8 against 2.4.
    return {{Kind::SmallCar, 75, -2.4f},    {Kind::SmallCar, 110, 2.4f},
            {Kind::BigCar, 140, -0.8f, 1},  {Kind::SmallCar, 165, 0.8f},
            {Kind::Police, policeAt, 0.8f}, {Kind::Police, policeAt + 140, -0.8f},
            {Kind::BigCar, 190, 2.4f, 2}};
}

// A road of about 1450 m: 970 m of straights and 480 m of bends. It sets no hills, so the height
// profile stays at the plan's default.
PathLevelPlan Coast() {
    PathLevelPlan plan;
    // Each call appends to plan.course itself, so the order of the calls is the order of the road.
    // A turn takes a radius in metres and an angle in degrees, and adds radius times angle in
    // radians: turn(200, 25) is about 87 m long, so the next straight starts near 247 m.
    plan.course.straight(160)
        .turn(200, 25)
        .straight(130)
        .turn(160, -40)
        .straight(110)
        .turn(220, 30)
        .straight(180)
        .turn(180, -25)
        .straight(150)
        .turn(250, 20)
        .straight(240);
    // Jumps, boosts and cars are placed by distance from the start, not by course piece.
    // Lengthening an early straight moves the bends but not these numbers, so they need checking
    // again. Here 720 falls just after the 30 degree bend, which ends near 714 m.
    plan.jumps = {720};
    plan.boosts = {260, 600, 1000, 1250};
    plan.cars = StartTraffic(120);
    plan.scenery = {{Prop::Palm, 18, 9, 24},
                    {Prop::Lamp, 45, 6.5f, 7, 1},
                    {Prop::Billboard, 170, 14, 20, 1},
                    {Prop::Rock, 35, 12, 34, -1},
                    {Prop::Tree, 30, 28, 70, 1}};
    plan.look.sky = Color::rgb255(150, 205, 240);
    plan.look.skyTop = Color::rgb255(50, 120, 215);
    plan.look.ground = Color::rgb255(222, 200, 150);
    plan.look.seaOnLeft = true;
    plan.look.shoulder = Color::rgb255(214, 196, 150);
    plan.look.kerb = Color::rgb255(230, 60, 60);
    plan.look.barrier = Color::rgb255(240, 242, 246);
    plan.look.clouds = 11;
    plan.seed = 11;
    return plan;
}

// About 1850 m of road, whose height keys run on to 1850 so that the profile covers practically
// all of it.
PathLevelPlan Hills() {
    PathLevelPlan plan;
    plan.course.straight(200)
        .turn(300, 20)
        .straight(200)
        .turn(260, -30)
        .straight(250)
        .turn(300, 25)
        .straight(220)
        .turn(280, -20)
        .straight(250)
        .turn(320, 15)
        .straight(180);
    // Pairs of distance and height in metres, in rising distance. The keys at 900 and 1160 are
    // both at height 0, which keeps the jump at 1000 off the slopes.
    plan.hills = {{0, 0},    {200, 0},   {320, 12}, {450, 4},   {600, 16}, {760, 2}, {900, 0},
                  {1160, 0}, {1300, 14}, {1450, 3}, {1580, 10}, {1700, 0}, {1850, 0}};
    plan.jumps = {1000};
    plan.boosts = {240, 560, 880, 1340, 1620};
    plan.cars = StartTraffic(130);
    plan.scenery = {
        {Prop::Tree, 14, 9, 60}, {Prop::Rock, 50, 14, 50}, {Prop::Billboard, 260, 14, 18, -1}};
    plan.look.sky = Color::rgb255(228, 208, 178);
    plan.look.skyTop = Color::rgb255(90, 150, 220);
    plan.look.ground = Color::rgb255(104, 166, 78);
    plan.look.sunDirection = {-0.7f, -0.5f, 0.5f};
    plan.look.sunColor = Color::rgb255(255, 226, 190);
    plan.look.shoulder = Color::rgb255(150, 132, 96);
    plan.look.kerb = Color::rgb255(250, 250, 250);
    plan.look.barrier = Color::rgb255(150, 104, 64);
    plan.look.barrierHeight = 0.9f;
    plan.look.clouds = 14;
    plan.seed = 23;
    return plan;
}

// The bends alternate so that the heading goes 0, 90, 0, -90, 0, 90, 0. The road never heads back
// toward its start and cannot cross itself; a change to one bend's sign has to keep that. Each
// bend adds about 63 m, for some 1530 m in all.
PathLevelPlan City() {
    PathLevelPlan plan;
    plan.course.straight(200)
        .turn(40, 90)
        .straight(150)
        .turn(40, -90)
        .straight(180)
        .turn(40, -90)
        .straight(120)
        .turn(40, 90)
        .straight(160)
        .turn(40, 90)
        .straight(180)
        .turn(40, -90)
        .straight(160);
    // On the 160 m straight that runs from about 901 to 1061 m, clear of the bends on either side.
    plan.jumps = {950};
    plan.boosts = {150, 420, 700, 1150};
    plan.cars = StartTraffic(110);
    plan.scenery = {
        {Prop::Building, 22, 17, 42}, {Prop::Lamp, 35, 6.5f, 7}, {Prop::Billboard, 150, 11, 14}};
    plan.look.sky = Color::rgb255(250, 170, 120);
    plan.look.skyTop = Color::rgb255(72, 62, 126);
    plan.look.ground = Color::rgb255(92, 94, 100);
    plan.look.roadSides = Color::rgb255(170, 170, 176);
    plan.look.sunDirection = {0.8f, -0.35f, 0.4f};
    plan.look.sunColor = Color::rgb255(255, 190, 140);
    plan.look.fogStart = 40.0f;
    plan.look.fogEnd = 220.0f;
    plan.look.shoulder = Color::rgb255(158, 158, 164);
    plan.look.kerb = Color::rgb255(244, 200, 40);
    plan.look.barrier = Color::rgb255(196, 198, 204);
    plan.look.barrierHeight = 1.0f;
    plan.look.clouds = 10;
    plan.look.cloud = Color::rgb255(255, 206, 190, 220);
    plan.look.sunBearingOffset = 0.0f;  // down the street between the towers
    plan.seed = 37;
    return plan;
}

// The longest of the four roads, about 2100 m.
PathLevelPlan Canyon() {
    PathLevelPlan plan;
    plan.course.straight(150)
        .turn(120, 35)
        .straight(180)
        .turn(100, -50)
        .straight(220)
        .turn(140, 40)
        .straight(160)
        .turn(120, -30)
        .straight(260)
        .turn(160, 30)
        .straight(200)
        .turn(130, -35)
        .straight(220)
        .turn(150, 25)
        .straight(160);
    // The keys at 480 and 1500 are both at height 0, and both jumps lie between them.
    plan.hills = {{0, 0}, {280, 0}, {400, 6}, {480, 0}, {1500, 0}, {1640, 8}, {1780, 0}};
    // Both fall on straights: 550 on the one from about 491 to 711 m, 1090 on the one from about
    // 1031 to 1291 m.
    plan.jumps = {550, 1090};
    plan.boosts = {250, 700, 1240, 1560, 1880};
    plan.cars = StartTraffic(140);
    plan.scenery = {{Prop::Cliff, 16, 20, 30}, {Prop::Rock, 25, 9, 14}, {Prop::Cliff, 30, 45, 85}};
    plan.look.sky = Color::rgb255(240, 200, 150);
    plan.look.skyTop = Color::rgb255(110, 150, 205);
    plan.look.ground = Color::rgb255(204, 152, 100);
    plan.look.roadSides = Color::rgb255(180, 128, 84);
    plan.look.sunDirection = {0.3f, -0.8f, 0.5f};
    // Dust in the gorge: the far walls melt into the sky, and the low sun shows over them.
    plan.look.fogStart = 40.0f;
    plan.look.fogEnd = 170.0f;
    plan.look.shoulder = Color::rgb255(176, 118, 76);
    plan.look.kerb = Color::rgb255(250, 250, 250);
    plan.look.barrier = Color::rgb255(172, 96, 58);
    plan.look.clouds = 8;
    plan.look.sunBearingOffset = 3.0f;  // over the gorge, clear of its walls
    plan.seed = 41;
    return plan;
}

// Pairs a scene name with the function that makes its plan, so a plan is only built when it is
// asked for.
struct NamedLevel {
    const char* name;
    PathLevelPlan (*plan)();
};

// The single list behind the three functions below. Its order is the order the levels are played
// in, and a new level needs only a row here.
constexpr NamedLevel kLevels[] = {{"Levels/Path1", Coast},
                                  {"Levels/Path2", Hills},
                                  {"Levels/Path3", City},
                                  {"Levels/Path4", Canyon}};
}  // namespace

std::vector<std::string> PathLevelSceneNames() {
    std::vector<std::string> names;
    for (const NamedLevel& level : kLevels)
        names.emplace_back(level.name);
    return names;
}

// Compares the full name exactly: "Levels/Path3" gives the City plan, "Path3" the empty one. Each
// call builds a fresh plan that the caller may change freely.
PathLevelPlan PathLevelPlanFor(std::string_view sceneName) {
    for (const NamedLevel& level : kLevels) {
        if (sceneName == level.name) return level.plan();
    }
    return PathLevelPlan();
}

void RegisterPathLevels(engine::World& world) {
    for (const NamedLevel& level : kLevels) {
        // The callback captures this function pointer by value, so it depends on nothing from the
        // loop. The plan is made anew each time the callback runs, and no level data is kept
        // between loads.
        PathLevelPlan (*plan)() = level.plan;
        world.scenes().registerScene(level.name,
                                     [plan](engine::Scene&) { BuildPathLevel(plan()); });
    }
}
