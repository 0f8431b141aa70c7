// assetgen <output-dir>: writes every generated sound, texture and font of the game, then manifest.json.
#include <chrono>
#include <cstdio>
#include <exception>

#include "assetgen.h"

// A missing, empty or dash-led argument ends with exit code 2 before any output is set up, and a
// std::exception during generation ends with 1. The printed count leaves out manifest.json,
// because generateAll takes it before writing that file.
int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: assetgen <output-dir>\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        assetgen::Output out{std::filesystem::path(argv[1])};
        const size_t count = assetgen::generateAll(out);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu files in %s (%.2f s)\n", count, argv[1], secs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
