// The SDL device backend, on SDL's disk driver (it writes what the device would play to a
// file), so the callback thread and the output format are exercised without a sound card.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "support/Scenario.h"

using namespace engine;

TEST(SdlDevice, TheCallbackThreadPlaysTheMix) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("laneclash-sdl-disk-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    AppPaths::setDataFolder(folder.string());
    const std::string output = (folder / "device.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        Scenario s;
        AudioSystem& audio = AudioSystem::install(s.world, {.headless = false});
        ASSERT_TRUE(audio.hasDevice());
        auto* source = s.object("hum")->addComponent<AudioSource>();
        source->setClip(AudioClip::make("level", 44100, 1, std::vector<float>(4410, 0.25f)));
        source->setLoop(true);
        source->play();
        // The file fills from the device's own thread; wait (generously) for some sound.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp &&
               (!std::filesystem::exists(output) || std::filesystem::file_size(output) < 64 * 1024))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }  // closing the world closes the device
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");

    auto bytes = FileIO::read(output);
    ASSERT_TRUE(bytes);
    std::vector<float> samples(bytes->size() / sizeof(float));
    std::memcpy(samples.data(), bytes->data(), samples.size() * sizeof(float));
    int level = 0, other = 0;
    for (float x : samples) {
        if (x == 0.25f)
            ++level;
        else if (x != 0.0f)  // blocks mixed before play() are silent
            ++other;
    }
    EXPECT_GE(level, 8 * 1024);
    EXPECT_EQ(other, 0);
    AppPaths::setDataFolder("");
    std::filesystem::remove_all(folder);
}
