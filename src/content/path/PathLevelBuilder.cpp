// PathLevelBuilder: the course walk, the height profile, and a level's path, road, ground,
// jumps, marks and placed cars.
#include "content/path/PathLevelBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/path/PathCarTemplates.h"
#include "content/path/PathLevelScenery.h"
#include "content/path/PathLevelSky.h"
#include "content/path/RoadBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyClouds.h"
#include "engine/render/SkySun.h"
#include "engine/render/StaticBatch.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathFinishCameraTrigger.h"
#include "modes/path/PathLevelInit.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathSpeedUpTrigger.h"
#include "modes/path/PathStartCameraTrigger.h"
#include "modes/path/PathTriggerFinish.h"
#include "race/Cam_Follow.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

constexpr float kCourseStep = 5.0f;  // metres between course samples
// The ground lies at the foot of the road's deck where the road runs at height 0.
const float kGroundTop = -RoadStyle{}.depth;
// Embankments under raised road fall away this many metres sideways per metre down, from a
// shoulder beside the deck's foot, and run on a little under the ground so no seam shows.
constexpr float kRidgeSlope = 2.0f;
constexpr float kBankShoulder = 1.0f;
constexpr float kBankBelowGround = 0.3f;
constexpr float kRidgeStep = 2.0f;  // metres between embankment sections
constexpr float kGroundMargin = 400.0f;
// Deep enough that a flight's fall (100 m/s, a frame or two between physics steps) cannot pass
// through it unseen.
constexpr float kGroundDepth = 10.0f;
// The road runs on this far straight past the race path's end, with its scenery: the cars stop
// at the end, and the camera looks on down a road instead of off its edge.
constexpr float kRunOut = 200.0f;
constexpr float kTriggerHeight = 4.0f;
// Squares of ground, metres, that the level's still meshes are merged in: few enough draws, and
// the camera's view still drops the squares behind it.
constexpr float kBatchCell = 160.0f;
constexpr float kRampBlock = 4.0f;  // metres of ramp over the abutment at the lip
constexpr float kDeckWings = 0.6f;  // metres the landing deck reaches past each road edge
// Abutments stay this far under the road's surface, which the path's smoothing bends a little
// where the arc over a gap meets the flat.
constexpr float kAbutmentBelowRoad = 0.2f;
// Money for each finishing place, first place first.
const std::vector<float> kRewards = {500, 400, 300, 250, 200, 160, 130, 100,
                                     80,  65,  50,  40,  30,  20,  15,  10};

Vec3 RightOf(float headingDegrees) {
    const float h = headingDegrees * engine::kDegToRad;
    return {std::cos(h), 0, -std::sin(h)};
}

float Ease(float from, float to, float t) {
    return from + (to - from) * (1.0f - std::cos(engine::kPi * engine::clamp01(t))) * 0.5f;
}

// Height a jump adds, x metres after its lip: a ramp up to the lip, an arc over the gap, the
// landing deck and the run back down.
float JumpHeight(float x) {
    using namespace PathLevelJump;
    const float lipSlope = 2.0f * kHeight / kRampLength;
    if (x < -kRampLength) return 0.0f;
    if (x < 0.0f) return kHeight * (1.0f + x / kRampLength) * (1.0f + x / kRampLength);
    if (x < kGap) return kHeight + lipSlope * x * (1.0f - x / kGap);
    if (x < kGap + kDeckLength) return kHeight;
    return Ease(kHeight, 0.0f, (x - kGap - kDeckLength) / kDropLength);
}

GameObject* Object(const std::string& name, GameObject* parent = nullptr,
                   const std::string& tag = "") {
    GameObject* o =
        engine::World::current().createObject(name, parent ? &parent->transform() : nullptr);
    if (!tag.empty()) o->setTag(tag);
    return o;
}

void Draw(GameObject& o, std::shared_ptr<engine::Mesh> mesh, Color color, bool glow = false) {
    o.addComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::make(color, glow));
}

// The road's own frame at a path distance: z along the road, y up out of its surface.
void PlaceOnRoad(GameObject& o, const engine::RacePathComponent& path, float d, float lift = 0) {
    const Vec3 forward = path.directionAtDistance(d, engine::EndOfPathMode::Stop);
    const Vec3 up = Vec3::cross(forward, path.normalAtDistance(d, engine::EndOfPathMode::Stop));
    o.transform().setPositionAndRotation(
        path.pointAtDistance(d, engine::EndOfPathMode::Stop) + up * lift,
        Quat::lookRotation(forward, up));
}

// A trigger volume across the whole road, standing on it, `length` metres along it.
GameObject* AcrossRoad(const engine::RacePathComponent& path, float d, const std::string& name,
                       float length) {
    GameObject* o = Object(name, nullptr, "Trigger");
    o->setLayer(RaceLayers::kIgnoreRaycast);
    PlaceOnRoad(*o, path, d);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->setSize({RoadStyle{}.width + 2.0f, kTriggerHeight, length});
    box->setCenter({0, kTriggerHeight * 0.5f, 0});
    box->setTrigger(true);
    return o;
}

class Level {
  public:
    explicit Level(const PathLevelPlan& plan) : plan_(plan), scenic_(plan) {
        scenic_.course.straight(kRunOut);
    }

    void build() {
        Light();
        anchor_ = Object("PathLevelInit")->addComponent<PathLevelInit>();
        path_ = BuildPath("RacePath", plan_.course);
        anchor_->mRacePath = path_;
        road_ = BuildPath("RoadPath", scenic_.course);
        for (const RoadSpan& span : PavedSpans()) {
            RoadStyle style;
            style.sides = plan_.look.roadSides;
            style.shoulderColor = plan_.look.shoulder;
            style.kerb = plan_.look.kerb;
            style.barrier = plan_.look.barrier;
            style.barrierHeight = plan_.look.barrierHeight;
            BuildRoad(*road_, style, span);
            BuildEmbankment(span);
        }
        BuildGround();
        for (float lip : plan_.jumps)
            BuildJump(lip);
        BuildMarks();
        for (float d : plan_.boosts)
            BuildBoostZone(PathDistance(d));
        BuildPathLevelScenery(scenic_);
        // Everything so far stands still: merged, the level draws in a few dozen pieces.
        if (engine::Scene* scene = engine::World::current().sceneUnderConstruction()) {
            std::vector<GameObject*> roots;
            for (const auto& root : scene->roots())
                roots.push_back(root.get());
            engine::StaticBatch::combine(roots, kBatchCell);
        }
        for (std::size_t i = 0; i < plan_.cars.size(); ++i)
            PlaceCar(plan_.cars[i], static_cast<int>(i));
    }

  private:
    void Light() {
        engine::RenderSettings& light = engine::RenderSettings::current();
        light.sunDirection = plan_.look.sunDirection.normalized();
        light.sunColor = plan_.look.sunColor;
        light.fog = true;
        light.fogMatchesSky = true;
        light.fogStart = plan_.look.fogStart;
        light.fogEnd = plan_.look.fogEnd;
        engine::SkyCloudSpread clouds;
        clouds.count = plan_.look.clouds;
        clouds.color = plan_.look.cloud;
        clouds.lowestDegrees = 1.5f;
        clouds.highestDegrees = 5.0f;
        light.clouds = engine::ScatterSkyClouds(clouds, plan_.seed);
        // The disc stays ahead of the race camera, low in the little sky it sees.
        auto* sun = Object("Sun")->addComponent<engine::SkySun>();
        sun->elevationDegrees = engine::SkySun::ElevationInView(
            Cam_Follow::kChasePitchDegrees, Cam_Follow::kChaseFieldOfView, light.sunDiscDegrees);
        sun->bearingOffsetDegrees = plan_.look.sunBearingOffset;
        auto* sky = Object("Sky")->addComponent<PathLevelSky>();
        sky->mHorizon = plan_.look.sky;
        sky->mZenith = plan_.look.skyTop;
    }

    // The run-out's course is the race's with more straight after it, so it serves both.
    Vec3 CourseAt(float d) const {
        const CoursePoint c = scenic_.course.at(d);
        return {c.position.x, PathLevelHeight(scenic_, d), c.position.y};
    }

    // Both paths walk the same course, so they agree up to the race path's end.
    engine::RacePathComponent* BuildPath(const std::string& name, const PathCourse& course) {
        std::vector<engine::PathPoint> points;
        for (const CoursePoint& c : course.points())
            points.push_back({CourseAt(c.distance), RightOf(c.heading)});
        return Object(name)->addComponent<engine::RacePathComponent>(
            engine::RacePath(std::move(points), false));
    }

    // The path distance of a course distance: they differ by what the hills add.
    float PathDistance(float courseDistance) const {
        return path_->closestDistance(CourseAt(courseDistance));
    }

    std::vector<RoadSpan> PavedSpans() const {
        std::vector<RoadSpan> spans;
        float from = 0.0f;
        for (float lip : plan_.jumps) {
            spans.push_back({from, PathDistance(lip)});
            from = PathDistance(lip + PathLevelJump::kGap);
        }
        spans.push_back({from, road_->length()});
        return spans;
    }

    // Under raised road, banks of ground slope from the deck's foot down to the ground, so a car
    // off the edge falls onto ground there too. Each run of bank is closed at its ends.
    void BuildEmbankment(RoadSpan span) {
        const float halfWidth = RoadStyle{}.width * 0.5f;
        const float depth = RoadStyle{}.depth;
        engine::MeshBuilder look;
        ColliderQuads solid;
        auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 facing) {
            look.addQuadFacing(a, b, c, d, facing, Color::white());
            solid.add(a, b, c, d);
        };
        // A section's corners: outer left, inner left, inner right, outer right.
        std::array<Vec3, 4> last{};
        bool inRun = false;
        for (float d = span.from; d <= span.to + kRidgeStep - 0.01f; d += kRidgeStep) {
            const float at = std::min(d, span.to);
            const Vec3 centre = road_->pointAtDistance(at, engine::EndOfPathMode::Stop);
            const Vec3 across = road_->normalAtDistance(at, engine::EndOfPathMode::Stop);
            const Vec3 forward = road_->directionAtDistance(at, engine::EndOfPathMode::Stop);
            const float rise = centre.y - depth - kGroundTop;
            const bool raised = rise >= 0.05f;
            std::array<Vec3, 4> section{};
            for (int s = 0; s < 2; ++s) {
                const float side = s == 0 ? -1.0f : 1.0f;
                Vec3 out =
                    centre + across * (side * (halfWidth + kBankShoulder + rise * kRidgeSlope));
                out.y = kGroundTop - kBankBelowGround;
                section[s == 0 ? 0 : 3] = out;
                section[s == 0 ? 1 : 2] = centre + across * (side * halfWidth) - Vec3{0, depth, 0};
            }
            if (raised && !inRun) face(section[0], section[1], section[2], section[3], -forward);
            if (!raised && inRun) face(last[0], last[1], last[2], last[3], forward);
            if (raised && inRun) {
                face(last[1], section[1], section[0], last[0], Vec3::up() - across);
                face(last[2], section[2], section[3], last[3], Vec3::up() + across);
            }
            if (raised && at >= span.to)
                face(section[0], section[1], section[2], section[3], forward);
            inRun = raised;
            last = section;
        }
        if (solid.triangles.empty()) return;
        GameObject* bank = Object("Embankment", nullptr, "Ground");
        Draw(*bank, look.build(), plan_.look.ground);
        bank->addComponent<engine::MeshCollider>()->setMesh(std::move(solid.vertices),
                                                            std::move(solid.triangles));
    }

    // One wide slab of ground under the whole level (and the sea, for a coast).
    void BuildGround() {
        Vec2 lo = scenic_.course.points().front().position, hi = lo;
        for (const CoursePoint& c : scenic_.course.points()) {
            lo = {std::min(lo.x, c.position.x), std::min(lo.y, c.position.y)};
            hi = {std::max(hi.x, c.position.x), std::max(hi.y, c.position.y)};
        }
        lo = lo - Vec2{kGroundMargin, kGroundMargin};
        hi = hi + Vec2{kGroundMargin, kGroundMargin};
        const Vec2 size = hi - lo;
        GameObject* ground = Object("Ground", nullptr, "Ground");
        ground->transform().setPosition({(lo.x + hi.x) * 0.5f, kGroundTop, (lo.y + hi.y) * 0.5f});
        Draw(*ground, engine::Primitives::plane(size.x, size.y, 24, 24), plan_.look.ground);
        auto* slab = ground->addComponent<engine::BoxCollider>();
        slab->setSize({size.x, kGroundDepth, size.y});
        slab->setCenter({0, -kGroundDepth * 0.5f, 0});
        anchor_->mLowestGround = kGroundTop - kGroundDepth;
        if (!plan_.look.seaOnLeft) return;
        const float shore = lo.x + kGroundMargin - 40.0f;
        GameObject* sea = Object("Sea", ground);
        sea->transform().setPosition(
            {(lo.x + shore) * 0.5f, kGroundTop + 0.05f, (lo.y + hi.y) * 0.5f});
        Draw(*sea, engine::Primitives::plane(shore - lo.x, size.y, 8, 24), plan_.look.sea);
    }

    // Abutments of concrete under the two ends of the break, each with a yellow edge at the
    // gap; the landing one is a deck a little wider than the road, tagged "Wall", to come down
    // on.
    void BuildJump(float lip) {
        using namespace PathLevelJump;
        BuildAbutment("Ramp", PathDistance(lip) - kRampBlock * 0.5f, kRampBlock, false);
        GameObject* deck = BuildAbutment(
            "LandingDeck", PathDistance(lip + kGap) + kDeckLength * 0.5f, kDeckLength, true);
        deck->setTag("Wall");
        auto* box = deck->addComponent<engine::BoxCollider>();
        const Vec3 slab{RoadStyle{}.width + kDeckWings * 2.0f, RoadStyle{}.depth, kDeckLength};
        box->setSize(slab);
        box->setCenter({0, -slab.y * 0.5f, 0});
    }

    // A block under the road around a distance, reaching down into the ground; its yellow edge
    // is at its far end, or at its near end when the gap lies behind it.
    GameObject* BuildAbutment(const std::string& name, float d, float length, bool gapBehind) {
        GameObject* block = Object(name);
        PlaceOnRoad(*block, *path_, d, -kAbutmentBelowRoad);
        const float width = RoadStyle{}.width + kDeckWings * 2.0f;
        const float height = PathLevelJump::kHeight + RoadStyle{}.depth + 1.5f;
        engine::MeshBuilder b;
        b.append(*engine::Primitives::box({width, height, length}, plan_.look.roadSides),
                 engine::Mat4::translation({0, -height * 0.5f, 0}));
        const float edge = (gapBehind ? -0.5f : 0.5f) * length;
        b.append(*engine::Primitives::box({width + 0.1f, 0.5f, 0.3f}, Color::rgb255(250, 196, 40)),
                 engine::Mat4::translation({0, -0.25f, edge}));
        Draw(*block, b.build(), Color::white());
        return block;
    }

    void BuildMarks() {
        const float length = path_->length();
        auto* start = AcrossRoad(*path_, PathLevelMarks::kStartCue, "StartCameraCue", 1.0f)
                          ->addComponent<PathStartCameraTrigger>();
        start->mPathCarManager = PathCarManager::mInstance;
        anchor_->mPathStartCameraTrigger = start;
        auto* cue = AcrossRoad(*path_, length - PathLevelMarks::kFinishCueBeforeEnd,
                               "FinishCameraCue", 1.0f)
                        ->addComponent<PathFinishCameraTrigger>();
        cue->mPathCarManager = PathCarManager::mInstance;
        anchor_->mPathFinishCameraTrigger = cue;
        GameObject* line =
            AcrossRoad(*path_, length - PathLevelMarks::kFinishLineBeforeEnd, "FinishLine", 1.0f);
        auto* finish = line->addComponent<PathTriggerFinish>();
        finish->mPathCarManager = PathCarManager::mInstance;
        finish->mRewardList = kRewards;
        anchor_->mPathTriggerFinish = finish;
        BuildArch(*line);
        GameObject* startGantry = Object("StartGantry");
        PlaceOnRoad(*startGantry, *path_, 14.0f);
        BuildGantry(*startGantry, Color::rgb255(40, 160, 230));
    }

    // Two posts and a banner over the road.
    void BuildGantry(GameObject& at, Color banner) {
        const float halfWidth = RoadStyle{}.width * 0.5f + RoadStyle{}.shoulder + 0.4f;
        engine::MeshBuilder b;
        for (float side : {-1.0f, 1.0f})
            b.append(*engine::Primitives::box({0.5f, 6.0f, 0.5f}, Color::rgb255(230, 230, 235)),
                     engine::Mat4::translation({side * halfWidth, 3.0f, 0}));
        b.append(*engine::Primitives::box({halfWidth * 2.0f + 0.5f, 1.2f, 0.4f}, banner),
                 engine::Mat4::translation({0, 5.6f, 0}));
        GameObject* look = Object("Gantry", &at);
        Draw(*look, b.build(), Color::white());
    }

    // The finish: a tall arch of red and white blocks over the road, a chequered banner across
    // its top, flags on both feet and a chequered band on the road under it.
    void BuildArch(GameObject& at) {
        const float span = RoadStyle{}.width * 0.5f + RoadStyle{}.shoulder + 0.8f;
        const float rise = 7.5f, thick = 1.0f;
        constexpr int kBlocks = 15;
        engine::MeshBuilder b;
        auto point = [&](float t) {
            const float a = engine::kPi * t;
            return Vec3{-std::cos(a) * span, std::sin(a) * rise, 0};
        };
        for (int i = 0; i < kBlocks; ++i) {
            const Vec3 p0 = point(static_cast<float>(i) / kBlocks);
            const Vec3 p1 = point(static_cast<float>(i + 1) / kBlocks);
            const Vec3 along = p1 - p0;
            const Color c = i % 2 ? Color::rgb255(245, 245, 245) : Color::rgb255(226, 40, 52);
            b.append(*engine::Primitives::box({along.length() + 0.1f, thick, thick}, c),
                     engine::Mat4::trs(
                         (p0 + p1) * 0.5f,
                         Quat::euler(0, 0, std::atan2(along.y, along.x) / engine::kDegToRad),
                         Vec3::one()));
        }
        // A banner hung under the crown, chequered in two rows.
        const float cell = 0.6f;
        for (int row = 0; row < 2; ++row)
            for (int col = -6; col < 6; ++col) {
                const Color c = (row + col) % 2 ? Color::rgb255(20, 20, 24) : Color::white();
                b.append(*engine::Primitives::box({cell, cell, 0.12f}, c),
                         engine::Mat4::translation(
                             {(static_cast<float>(col) + 0.5f) * cell,
                              rise - thick * 0.5f - (static_cast<float>(row) + 0.5f) * cell, 0}));
            }
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 foot{side * (span + 1.4f), 0, 0};
            b.append(*engine::Primitives::cylinder(0.06f, 4.0f, 6, Color::rgb255(200, 200, 206)),
                     engine::Mat4::translation(foot + Vec3{0, 2.0f, 0}));
            b.append(*engine::Primitives::box({0.05f, 0.9f, 1.4f}, Color::rgb255(255, 200, 40)),
                     engine::Mat4::translation(foot + Vec3{0, 3.5f, 0.7f}));
        }
        const float square = RoadStyle{}.width / 8.0f;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 8; ++col) {
                const Color c = (row + col) % 2 ? Color::black() : Color::white();
                b.append(
                    *engine::Primitives::box({square, 0.02f, square}, c),
                    engine::Mat4::translation({(static_cast<float>(col) - 3.5f) * square, 0.03f,
                                               (static_cast<float>(row) - 0.5f) * square}));
            }
        Draw(*Object("FinishArch", &at), b.build(), Color::white());
    }

    // A trigger across the road with glowing chevrons painted on it.
    void BuildBoostZone(float d) {
        GameObject* zone = AcrossRoad(*path_, d, "BoostZone", 3.0f);
        zone->addComponent<PathSpeedUpTrigger>();
        engine::MeshBuilder b;
        for (int i = 0; i < 3; ++i)
            for (float side : {-1.0f, 1.0f})
                b.append(*engine::Primitives::box({1.6f, 0.02f, 0.35f}),
                         engine::Mat4::trs({side * 0.65f, 0.04f, i * 0.9f - 0.9f - 0.35f},
                                           Quat::euler(0, side * -35.0f, 0), Vec3::one()));
        Draw(*Object("Chevrons", zone), b.build(), Color::rgb255(60, 230, 255), true);
    }

    void PlaceCar(const PathLevelCar& placed, int index) {
        static const char* kNames[] = {"Police", "SmallCar", "BigCar"};
        engine::Prefab prefab;
        switch (placed.kind) {
            case PathLevelCarKind::Police:
                prefab = PathPoliceTemplate();
                break;
            case PathLevelCarKind::SmallCar:
                prefab = PathSmallCarTemplate();
                break;
            case PathLevelCarKind::BigCar:
                prefab = PathBigCarTemplate(placed.variant);
                break;
        }
        engine::World& world = engine::World::current();
        world.beginConstruction();
        GameObject* root = prefab.instantiate();
        root->setName(std::string(kNames[static_cast<int>(placed.kind)]) + std::to_string(index));
        auto* car = root->getComponent<PathPlayer>();
        car->mDistanceTravelled = PathDistance(placed.distance);
        car->mXOffset = placed.offset;
        car->mRacePath = path_;
        car->mPathCarManager = PathCarManager::mInstance;
        root->transform().setPositionAndRotation(
            path_->pointAtDistance(car->mDistanceTravelled, car->mEndOfPathMode),
            path_->rotationAtDistance(car->mDistanceTravelled, car->mEndOfPathMode));
        world.endConstruction();
    }

    const PathLevelPlan& plan_;
    PathLevelPlan scenic_;  // the plan with the run-out: what the road and scenery follow
    PathLevelInit* anchor_ = nullptr;
    engine::RacePathComponent* path_ = nullptr;  // the race's
    engine::RacePathComponent* road_ = nullptr;  // the road's, run-out included
};
}  // namespace

PathCourse::PathCourse(Vec2 start, float headingDegrees) {
    points_.push_back({start, headingDegrees, 0.0f});
}

PathCourse& PathCourse::straight(float metres) {
    const int steps = std::max(1, static_cast<int>(std::ceil(metres / kCourseStep)));
    for (int i = 0; i < steps; ++i)
        step(metres / static_cast<float>(steps), 0.0f);
    return *this;
}

PathCourse& PathCourse::turn(float radius, float degrees) {
    const float arc = radius * std::fabs(degrees) * engine::kDegToRad;
    const int steps = std::max(1, static_cast<int>(std::ceil(arc / kCourseStep)));
    for (int i = 0; i < steps; ++i)
        step(arc / static_cast<float>(steps), degrees / static_cast<float>(steps));
    return *this;
}

// Along the chord of an arc step: half the turn before it, half after.
void PathCourse::step(float metres, float turnDegrees) {
    const CoursePoint& last = points_.back();
    const float heading = last.heading + turnDegrees * 0.5f;
    const float h = heading * engine::kDegToRad;
    const float chord = turnDegrees == 0.0f
                            ? metres
                            : 2.0f * (metres / (std::fabs(turnDegrees) * engine::kDegToRad)) *
                                  std::sin(std::fabs(turnDegrees) * engine::kDegToRad * 0.5f);
    points_.push_back({last.position + Vec2{std::sin(h), std::cos(h)} * chord,
                       last.heading + turnDegrees, last.distance + metres});
}

CoursePoint PathCourse::at(float distance) const {
    const float d = engine::clamp(distance, 0.0f, length());
    auto next = std::lower_bound(points_.begin(), points_.end(), d,
                                 [](const CoursePoint& p, float v) { return p.distance < v; });
    if (next == points_.begin()) return points_.front();
    if (next == points_.end()) return points_.back();
    const CoursePoint& a = *(next - 1);
    const CoursePoint& b = *next;
    const float t = (d - a.distance) / std::max(b.distance - a.distance, 1e-6f);
    return {Vec2::lerp(a.position, b.position, t), a.heading + (b.heading - a.heading) * t, d};
}

float PathLevelHeight(const PathLevelPlan& plan, float distance) {
    const std::vector<PathLevelHill>& hills = plan.hills;
    // Past the last key the road keeps its height (the run-out beyond the race's end).
    float height = !hills.empty() && distance >= hills.back().distance ? hills.back().height : 0.0f;
    for (std::size_t i = 0; i + 1 < hills.size(); ++i) {
        if (distance >= hills[i].distance && distance < hills[i + 1].distance)
            height =
                Ease(hills[i].height, hills[i + 1].height,
                     (distance - hills[i].distance) / (hills[i + 1].distance - hills[i].distance));
    }
    for (float lip : plan.jumps)
        height += JumpHeight(distance - lip);
    return height;
}

float PathLevelGroundHeight(const PathLevelPlan& plan, float distance, float across) {
    for (float lip : plan.jumps) {
        if (distance > lip && distance < lip + PathLevelJump::kGap) return kGroundTop;
    }
    const float rise = PathLevelHeight(plan, distance);
    const float inner = RoadStyle{}.width * 0.5f;
    const float outer = inner + kBankShoulder + rise * kRidgeSlope;
    const float t = (std::fabs(across) - inner) / (outer - inner);
    if (rise < 0.05f || t >= 1.0f) return kGroundTop;
    return engine::lerp(rise + kGroundTop, kGroundTop - kBankBelowGround, t);
}

void BuildPathLevel(const PathLevelPlan& plan) {
    Level(plan).build();
}
