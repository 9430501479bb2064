// The ghost of the best finish: its file reads back what was recorded and refuses damaged files;
// a race's run is kept only when it beats the stored one; the ghost car plays it without ever
// touching anything, shows the gap, and the switch turns it all off; `laneclash ghost show`
// lists what is stored.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GhostCommands.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "race/GhostCar.h"
#include "race/GhostFile.h"
#include "race/GhostRecorder.h"
#include "support/FakeRace.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"

namespace {

using engine::Quat;
using engine::Vec3;

const GhostLevel kLevel{"path", 1};

// Counts what touches its object.
class Touches : public engine::Component {
  public:
    int count = 0;

  protected:
    void onCollisionEnter(const engine::Collision&) override { ++count; }
    void onTriggerEnter(engine::Collider&) override { ++count; }
};

// The ghost's objects as the main interface has them, over a player's car model that is solid
// (a mesh, a wheel under it, a collider and a body) and a race of one level whose start, clock
// and finish the test sets.
struct GhostScene {
    TempDataFolder folder{"ghost"};
    FakeRace race;
    Scenario s;
    engine::GameObject* player;
    GhostRecorder* recorder;
    GhostCar* ghost;
    engine::GameObject* ghostCar;
    engine::Text* gap;

    GhostScene() {
        engine::Prefs::reload();
        race.levelName = "Levels/Path1";
        race.ghostLevel = kLevel;
        player = s.object("Model");
        player->addComponent<engine::MeshRenderer>(engine::Primitives::box({1.5f, 1.2f, 3.6f}),
                                                   engine::Material::make(engine::Color::white()));
        engine::GameObject* wheel = s.object("WheelFL", &player->transform());
        wheel->transform().setLocalPosition({-0.7f, 0.3f, 1.2f});
        wheel->addComponent<engine::MeshRenderer>(engine::Primitives::cylinder(0.3f, 0.2f),
                                                  nullptr);
        player->addComponent<engine::BoxCollider>()->setSize({1.5f, 1.2f, 3.6f});
        player->addComponent<engine::RigidBody>()->setKinematic(true);
        race.model = &player->transform();

        engine::GameObject* root = s.object("Ghost");
        recorder = root->addComponent<GhostRecorder>();
        ghost = root->addComponent<GhostCar>();
        ghost->mRecorder = recorder;
        ghostCar = s.object("GhostCar", &root->transform());
        ghostCar->setActive(false);
        ghost->mCar = ghostCar;
        gap = s.object("Gap")->addComponent<engine::Text>();
        ghost->mGapText = gap;
        CurrentRace::Register(race);
    }

    // The level loads again and the race runs from its countdown's end, the player's car driven
    // along +z at speed (standing at x) while `during` looks after each frame.
    template <class During>
    void Start(float speed, float x, During during) {
        race.finish = false;
        race.clock = false;
        race.ready = false;
        s.frames(2);
        race.ready = true;
        player->transform().setPosition({x, 0, 0});
        s.frames(1);
        race.clock = true;
        for (int frame = 0; frame < 60 * 60 && during(); ++frame) {
            s.frames(1);
            player->transform().setPosition(
                {x, 0, speed * Ghost::kStepSeconds * static_cast<float>(recorder->RaceSteps())});
        }
    }
    // A whole race of `steps` physics steps to the finish.
    void Race(int steps, float speed = 10.0f) {
        Start(speed, 0.0f, [&] { return recorder->RaceSteps() < steps; });
        race.finish = true;
        s.frames(2);
    }

    std::string Path() const { return GhostFile::PathOf(kLevel); }
    GhostFile::Reading Stored() const { return GhostFile::Read(Path(), kLevel); }
};

std::uint32_t Fnv(const std::string& bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 16777619u;
    }
    return hash;
}

// The bytes with their checksum made right again, so the damage is all a reader sees.
std::string Resealed(std::string bytes) {
    const std::uint32_t sum = Fnv(bytes, bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<char>((sum >> (8 * i)) & 0xff);
    return bytes;
}

// A car running round a circle at 25 m/s, turning about every axis (through the sign flips of
// its quaternion), with one jump across the level.
GhostTrack SampleTrack(std::vector<GhostPose>& poses) {
    GhostTrack track;
    for (int i = 0; i < 600; ++i) {
        const float t = static_cast<float>(i) * Ghost::kStepSeconds;
        Vec3 at{40.0f * std::cos(t * 0.6f), 0.3f * std::sin(t * 5.0f), 40.0f * std::sin(t * 0.6f)};
        if (i >= 300) at = at + Vec3{500.0f, -20.0f, -900.0f};
        const Quat turn = Quat::euler(t * 90.0f, t * 200.0f, t * 35.0f);
        poses.push_back({at, turn});
        track.Add(poses.back());
    }
    return track;
}

TEST(GhostFile, ReadsBackTheLevelTheTimeAndEveryPoseToTheCentimetre) {
    TempDataFolder folder("ghost-file");
    std::vector<GhostPose> poses;
    const GhostTrack track = SampleTrack(poses);
    std::string error;
    ASSERT_TRUE(GhostFile::Write(GhostFile::PathOf(kLevel),
                                 GhostFile::Encode(kLevel, 1798761600, track), &error))
        << error;

    const GhostFile::Reading reading = GhostFile::Read(GhostFile::PathOf(kLevel), kLevel);
    ASSERT_TRUE(reading.read()) << reading.reason;
    EXPECT_EQ(reading.ghost.mLevel, kLevel);
    EXPECT_EQ(reading.ghost.mRecordedAt, 1798761600);
    ASSERT_EQ(reading.ghost.mPoses.size(), poses.size());
    EXPECT_FLOAT_EQ(reading.ghost.Seconds(), 12.0f);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const GhostPose& got = reading.ghost.mPoses[i];
        EXPECT_LE(Vec3::distance(got.mPosition, poses[i].mPosition), 0.01f) << "frame " << i;
        EXPECT_LE(Quat::angle(got.mRotation, poses[i].mRotation), 0.05f) << "frame " << i;
    }
    // Between two frames, the blend of both; past the end, the last.
    const GhostPose half = reading.ghost.PoseAt(10.5f);
    EXPECT_NEAR(half.mPosition.x,
                (reading.ghost.mPoses[10].mPosition.x + reading.ghost.mPoses[11].mPosition.x) / 2,
                1e-4f);
    EXPECT_EQ(reading.ghost.PoseAt(1e9f).mPosition.z, reading.ghost.mPoses.back().mPosition.z);
}

TEST(GhostFile, AFileThatIsNotAWholeGhostOfThisLevelDoesNotRead) {
    TempDataFolder folder("ghost-damage");
    std::vector<GhostPose> poses;
    const std::string good = GhostFile::Encode(kLevel, 1, SampleTrack(poses));
    // Header: magic 0..3, version 4, mode length 5, "path" 6..9, level 10..13, recorded at
    // 14..21, frames 22..25, payload size 26..29.
    auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
        std::optional<GhostLevel> expected;
        const char* reason;
    } cases[] = {
        {"empty", "", kLevel, "not a ghost file"},
        {"another magic", with(0, 'X'), kLevel, "not a ghost file"},
        {"a later version", with(4, 2), kLevel, "version 2"},
        {"another level", GhostFile::Encode({"path", 2}, 1, SampleTrack(poses)), kLevel,
         "holds path level 2"},
        {"another mode", GhostFile::Encode({"track", 1}, 1, SampleTrack(poses)), kLevel,
         "holds track level 1"},
        {"a cut header", good.substr(0, 12), kLevel, "truncated header"},
        {"truncated", good.substr(0, good.size() - 9), kLevel, "truncated"},
        {"a byte too many", good + "x", kLevel, "size"},
        {"a changed pose", with(200, static_cast<char>(good[200] ^ 0x10)), kLevel, "checksum"},
        {"more frames than poses", Resealed(with(22, static_cast<char>(good[22] + 1))),
         std::nullopt, "poses end early"},
        {"a frame count past any race", Resealed(with(25, 0x7f)), std::nullopt, "size"},
        {"a number that never ends",
         Resealed(good.substr(0, 30) + std::string(good.size() - 34, '\xff') + "    "),
         std::nullopt, "poses end early"},
    };
    for (const auto& c : cases) {
        const GhostFile::Reading reading = GhostFile::Decode(c.bytes, c.expected);
        EXPECT_EQ(reading.outcome, GhostFile::Reading::Outcome::Damaged) << c.what;
        EXPECT_NE(reading.reason.find(c.reason), std::string::npos)
            << c.what << ": " << reading.reason;
    }
    // A folder where the file would be is refused as well, and a missing file is only missing.
    EXPECT_EQ(GhostFile::Read(GhostFile::PathOf({"path", 3}), std::nullopt).outcome,
              GhostFile::Reading::Outcome::Missing);
    std::filesystem::create_directories(GhostFile::PathOf(kLevel));
    EXPECT_EQ(GhostFile::Read(GhostFile::PathOf(kLevel), kLevel).outcome,
              GhostFile::Reading::Outcome::Damaged);
}

TEST(GhostRecorder, KeepsARunOnlyWhenItIsFasterThanTheStoredOne) {
    GhostScene g;
    g.Race(100);
    GhostFile::Reading first = g.Stored();
    ASSERT_TRUE(first.read()) << first.reason;
    EXPECT_EQ(first.ghost.mPoses.size(), 100u);
    EXPECT_NEAR(first.ghost.mPoses.back().mPosition.z, 19.8f, 0.25f);
    const std::optional<std::string> firstBytes = engine::FileIO::read(g.Path());

    g.Race(120);
    g.Race(100);
    EXPECT_EQ(engine::FileIO::read(g.Path()), firstBytes) << "a slower or equal run replaced it";

    g.Race(80);
    EXPECT_EQ(g.Stored().ghost.mPoses.size(), 80u);

    // A run given up before the finish (the level loads again) is no run.
    g.Start(10.0f, 0.0f, [&] { return g.recorder->RaceSteps() < 40; });
    g.race.ready = false;
    g.s.frames(2);
    EXPECT_EQ(g.Stored().ghost.mPoses.size(), 80u);
}

TEST(GhostRecorder, AStoredFileThatDoesNotReadIsKeptAsideAndTheRunTakesItsPlace) {
    GhostScene g;
    ASSERT_TRUE(engine::FileIO::writeAtomic(g.Path(), "LCGH broken"));
    g.Race(150);
    EXPECT_EQ(g.Stored().ghost.mPoses.size(), 150u);
    bool kept = false;
    for (const std::string& path : engine::FileIO::filesBeside(g.Path()))
        kept = kept || engine::FileIO::read(path) == std::optional<std::string>("LCGH broken");
    EXPECT_TRUE(kept) << "the unreadable ghost was lost";
}

TEST(GhostCar, PlaysTheBestRunThroughWhichACarDrivesUntouched) {
    GhostScene g;
    g.Race(100);

    // Another car drives head-on through the ghost while the player stands aside.
    engine::GameObject* other = g.s.object("Other");
    other->addComponent<engine::BoxCollider>()->setSize({2, 2, 4});
    auto* body = other->addComponent<engine::RigidBody>();
    body->setUseGravity(false);
    other->transform().setPosition({0, 0.6f, 8});
    auto* touches = other->addComponent<Touches>();
    body->setVelocity({0, 0, -10});
    g.Start(0.0f, 6.0f, [&] { return g.recorder->RaceSteps() < 50; });

    ASSERT_TRUE(g.ghostCar->activeSelf()) << "the ghost is not shown";
    EXPECT_NEAR(g.ghostCar->transform().position().z, 9.8f, 0.3f);
    EXPECT_EQ(g.gap->text(), "best +10 m");
    EXPECT_TRUE(g.ghostCar->getComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_TRUE(g.ghostCar->getComponentsInChildren<engine::RigidBody>(true).empty());
    const auto parts = g.ghostCar->getComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(parts.size(), 2u) << "the model's body and wheel";
    for (const engine::MeshRenderer* part : parts)
        EXPECT_TRUE(part->material && part->material->transparent);
    EXPECT_EQ(touches->count, 0);
    EXPECT_NEAR(body->velocity().z, -10.0f, 1e-3f) << "the car met the ghost";
    EXPECT_LT(other->transform().position().z, 0.0f) << "the car did not pass through it";

    // Once its run is over, the ghost is gone and the gap is the time it finished ahead.
    g.Start(0.0f, 6.0f, [&] { return g.recorder->RaceSteps() < 110; });
    EXPECT_FALSE(g.ghostCar->activeSelf());
    EXPECT_EQ(g.gap->text(), "best +0.2 s");
}

TEST(GhostRecorder, TheSwitchTurnsRecordingAndTheGhostOff) {
    GhostScene g;
    GhostRecorder::SetOn(false);
    g.Race(60);
    EXPECT_EQ(g.Stored().outcome, GhostFile::Reading::Outcome::Missing);

    GhostRecorder::SetOn(true);
    g.Race(60);
    ASSERT_TRUE(g.Stored().read());
    GhostRecorder::SetOn(false);
    g.Start(10.0f, 0.0f, [&] { return g.recorder->RaceSteps() < 20; });
    EXPECT_FALSE(g.ghostCar->activeSelf());
    EXPECT_FALSE(g.gap->gameObject().activeSelf());
    g.race.finish = true;
    g.s.frames(2);
    EXPECT_EQ(g.Stored().ghost.mPoses.size(), 60u) << "a run with ghosts off was kept";

    // Turned on again, the next race shows the ghost; turned off during it, the ghost goes at
    // once and the run is not kept.
    GhostRecorder::SetOn(true);
    g.Start(10.0f, 0.0f, [&] { return g.recorder->RaceSteps() < 20; });
    EXPECT_TRUE(g.ghostCar->activeSelf());
    GhostRecorder::SetOn(false);
    g.s.frames(1);
    EXPECT_FALSE(g.ghostCar->activeSelf());
    g.race.finish = true;
    g.s.frames(2);
    EXPECT_EQ(g.Stored().ghost.mPoses.size(), 60u) << "a run cut by the switch was kept";
    EXPECT_EQ(engine::Prefs::getInt(GhostRecorder::kSwitchKey, -1), 0);
}

TEST(GhostShow, ListsEveryStoredGhostOrOneLevelsAndSaysWhichDoNotRead) {
    TempDataFolder folder("ghost-show");
    std::ostringstream out, err;
    ASSERT_EQ(RunGhostShow(std::nullopt, out, err), 0);
    EXPECT_NE(out.str().find("no ghosts stored"), std::string::npos) << out.str();

    std::vector<GhostPose> poses;
    const GhostTrack track = SampleTrack(poses);
    ASSERT_TRUE(GhostFile::Write(GhostFile::PathOf(kLevel),
                                 GhostFile::Encode(kLevel, 1798761600, track), nullptr));
    ASSERT_TRUE(engine::FileIO::writeAtomic(GhostFile::PathOf({"path", 2}), "not a ghost"));
    const auto bytes = std::to_string(engine::FileIO::read(GhostFile::PathOf(kLevel))->size());

    out.str("");
    ASSERT_EQ(RunGhostShow(std::nullopt, out, err), 0);
    EXPECT_NE(out.str().find("path level 1: 12.00 s, 600 frames, " + bytes +
                             " bytes, recorded 2027-01-01 00:00:00 UTC"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("path-2.ghost: does not read (not a ghost file)"), std::string::npos)
        << out.str();

    out.str("");
    ASSERT_EQ(RunGhostShow(2, out, err), 0);
    EXPECT_EQ(out.str().find("path level 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("path-2.ghost"), std::string::npos) << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();

    // The command line: a level goes with ghost show alone.
    auto parse = [](std::vector<const char*> args, std::string* error) {
        args.insert(args.begin(), "laneclash");
        return CommandLine::parse(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                                  error);
    };
    std::string error;
    const std::optional<CommandLine> show = parse({"ghost", "show", "--level", "3"}, &error);
    ASSERT_TRUE(show) << error;
    EXPECT_EQ(show->command, CommandLine::Command::GhostShow);
    EXPECT_EQ(show->ghostLevel, 3);
    EXPECT_FALSE(parse({"ghost", "list"}, &error));
    EXPECT_FALSE(parse({"ghost", "show", "--level", "0"}, &error));
    EXPECT_FALSE(parse({"--headless", "--level", "2"}, &error));
    EXPECT_EQ(error, "--level goes with ghost show");
}

}  // namespace
