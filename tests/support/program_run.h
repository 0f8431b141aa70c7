// Runs the real `pinball` binary and reads what it prints: the event lines
// and, for headless runs, the closing summary line.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;
    std::string out;                     // what the program printed
    std::vector<nlohmann::json> events;  // its event lines, in order
    nlohmann::json summary;              // the "summary" object; null when there was none

    // The output with the one value that differs between identical runs (the
    // summary's wall-clock time) blanked, for comparing runs.
    std::string repeatable() const {
        static const std::regex wall(R"("wall_seconds":[0-9.eE+-]+)");
        return std::regex_replace(out, wall, "\"wall_seconds\":_");
    }
};

// Runs a shell command line (the program, with whatever comes around it) and
// reads what it prints.
inline ProgramRun runCommand(const std::string& cmd) {
    ProgramRun r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0) r.out.append(buf.data(), n);
    const int raw = ::pclose(pipe.release());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() != '{') continue;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j.contains("summary")) r.summary = j["summary"];
        else r.events.push_back(std::move(j));
    }
    return r;
}

// `args` go to the program after a scratch --data-dir of its own; with
// `withStderr` the log lines are read as well.
inline ProgramRun runProgram(const std::string& args, bool withStderr = true) {
    static int serial = 0;
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("pinball-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    const std::string cmd = std::string(PINBALL_BINARY) + " --data-dir " + data.string() + " " + args +
                            (withStderr ? " 2>&1" : " 2>/dev/null");
    ProgramRun r = runCommand(cmd);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return r;
}

inline std::string fixturePath(const std::string& name) { return std::string(PINBALL_FIXTURES_DIR) + "/" + name; }

}  // namespace testing_support
