// Every shader stays within OpenGL ES 3.0: glslangValidator checks the ES form of each source.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Shaders.h"

using namespace engine;

TEST(Shaders, EveryStageValidatesAsGlslEs300) {
    const std::string validator = GLSLANG_VALIDATOR;
    if (validator.empty()) GTEST_SKIP() << "glslangValidator not found (package glslang-tools)";
    // A folder of its own: runs of the suite from two build trees at once must not share files.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "laneclash-shaders-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    for (const ShaderSource& s : Shaders::all()) {
        for (auto [body, ext] : {std::pair{s.vertex, ".vert"}, std::pair{s.fragment, ".frag"}}) {
            std::filesystem::path file = folder / (std::string(s.name) + ext);
            std::ofstream(file) << Shaders::withHeader(body, ShaderDialect::Es300);
            std::filesystem::path log = folder / (std::string(s.name) + ext + ".log");
            std::string command = validator + " " + file.string() + " > " + log.string() + " 2>&1";
            int status = std::system(command.c_str());
            std::ifstream in(log);
            std::string output((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
            EXPECT_EQ(status, 0) << s.name << ext << ":\n" << output;
        }
    }
    std::filesystem::remove_all(folder);
}
