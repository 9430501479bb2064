// laneclash_sounds DIR: writes every sound the game makes into DIR as a 32-bit float WAV file
// named after the clip ("music.wav", "motor.wav"...), to listen to them one by one, and so that
// a recording of the game can be measured against the music alone (scripts/audio-report.py).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/ProceduralClips.h"

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool Write(const std::filesystem::path& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    // As floats whatever the clip keeps (the music is kept in 16 bits).
    std::vector<float> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = clip.sample(i / clip.channels(), static_cast<int>(i % clip.channels()));
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 3, 2);  // IEEE float
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * 4, 4);
    Put(out, channels * 4, 2);
    Put(out, 32, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: laneclash_sounds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const auto& [name, clip] : ProceduralClips::all()) {
        const std::filesystem::path path = dir / (name + ".wav");
        if (!Write(path, *clip)) {
            std::cerr << "laneclash_sounds: cannot write " << path.string() << "\n";
            return 1;
        }
    }
    std::cout << ProceduralClips::all().size() << " sounds written to " << dir.string() << "\n";
    return 0;
}
