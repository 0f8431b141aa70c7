// Where the web high-score list lives and its two access codes, read from the
// player's own file "web_leaderboard.conf" in the data folder:
//
//     address = http://scores.example.net:8080
//     public_code = 0123456789abcdef01234567
//     private_code = <44 letters, digits or "-">
//
// Optional: connect_timeout_seconds (default 5) and timeout_seconds (default 10).
// The private code is a secret: no message ever shows it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace leaderboards {

struct WebLeaderboardSettings {
    std::string address;      // scheme and host (and port), no trailing "/"
    std::string publicCode;   // 24 lower-case hexadecimal digits
    std::string privateCode;  // 44 of A-Z a-z 0-9 "-"
    double connectTimeoutSeconds = 5.0;
    double timeoutSeconds = 10.0;

    bool configured() const { return !address.empty(); }

    static constexpr const char* fileName = "web_leaderboard.conf";
    static bool isPublicCode(std::string_view code);
    static bool isPrivateCode(std::string_view code);
    static bool isAddress(std::string_view address);

    // Reads the text of a settings file; each problem is one message "<name>:<line>: ..."
    // and leaves the list unconfigured. An empty text is an unconfigured list.
    static WebLeaderboardSettings parse(std::string_view text, std::string_view name,
                                        std::vector<std::string>& problems);
    // Reads the file when it exists (absent: unconfigured, no message).
    static WebLeaderboardSettings read(const std::filesystem::path& path, std::vector<std::string>& problems);
};

}  // namespace leaderboards
