// scoreserver: a web high-score list of your own for the game.
//   scoreserver [--db FILE] [--codes FILE] [--host HOST] [--port N]
// The codes file holds the list's address and its two access codes in the form the
// game reads as web_leaderboard.conf; when it is absent, fresh codes are made and
// written there (readable by you only). The private code is never printed.
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "scoreserver/score_server.h"

namespace {

// A signal handler receives only the signal number, so it reaches the server in main() through
// this pointer; null means there is nothing to stop yet.
scoreserver::ScoreServer* running = nullptr;

void onSignal(int) {
    if (running) running->stop();
}

// A string of blanks comes out empty: the first search gives npos and erases everything, and the
// second gives npos, which plus one wraps to 0.
std::string trim(std::string s) {
    const char* ws = " \t\r\n";
    s.erase(0, s.find_first_not_of(ws));
    s.erase(s.find_last_not_of(ws) + 1);
    return s;
}

// Returns false only when the file cannot be opened; a missing key leaves its code empty for
// main()'s length check to refuse. Other keys, such as address, are ignored, and the last of a
// repeated key counts.
bool readCodes(const std::string& path, scoreserver::Codes& codes) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "private_code") codes.privateCode = value;
        if (key == "public_code") codes.publicCode = value;
    }
    return true;
}

bool writeCodes(const std::string& path, const scoreserver::Codes& codes, const std::string& host, int port) {
    // The mask must be in place when the stream creates the file: 0666 without 077 leaves 0600. It
    // is process-wide, so it is put back at once.
    const mode_t old = ::umask(077);
    std::ofstream out(path);
    ::umask(old);
    if (!out) return false;
    out << "# The game reads this file as web_leaderboard.conf in its data folder.\n"
        << "address = http://" << host << ":" << port << "\n"
        << "public_code = " << codes.publicCode << "\n"
        << "private_code = " << codes.privateCode << "\n";
    return static_cast<bool>(out);
}

int usage() {
    std::fprintf(stderr, "usage: scoreserver [--db FILE] [--codes FILE] [--host HOST] [--port N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db = "scores.sqlite", codesPath = "web_leaderboard.conf", host = "127.0.0.1";
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Options come in pairs, so a last word without a value gets the usage text.
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--db") db = v;
        else if (a == "--codes") codesPath = v;
        else if (a == "--host") host = v;
        else if (a == "--port") {
            try {
                port = std::stoi(v);
            } catch (...) {
                return usage();
            }
            // Port 0 is refused here, although ScoreServer::start() takes it to mean a free port.
            if (port < 1 || port > 65535) return usage();
        } else {
            return usage();
        }
    }
    scoreserver::Codes codes;
    // Host and port enter the codes file only when it is created; later runs leave its address
    // line as it is.
    if (!readCodes(codesPath, codes)) {
        codes = scoreserver::makeCodes();
        if (!writeCodes(codesPath, codes, host, port)) {
            std::fprintf(stderr, "scoreserver: %s: cannot be written\n", codesPath.c_str());
            return 1;
        }
        std::printf("scoreserver: new codes written to %s\n", codesPath.c_str());
    }
    if (codes.privateCode.size() != 44 || codes.publicCode.size() != 24) {
        std::fprintf(stderr, "scoreserver: %s: needs private_code (44 characters) and public_code (24)\n",
                     codesPath.c_str());
        return 1;
    }
    scoreserver::ScoreServer server(db, codes);
    if (!server.ok()) {
        std::fprintf(stderr, "scoreserver: %s: not a usable SQLite database\n", db.c_str());
        return 1;
    }
    // Set before the handlers are installed, so the first signal already finds the server.
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("scoreserver: listening on http://%s:%d (public code %s)\n", host.c_str(), port,
                codes.publicCode.c_str());
    // run() blocks from here on, and a redirected stdout is buffered, so without the flush this
    // line could stay unseen.
    std::fflush(stdout);
    if (!server.run(host, port)) {
        std::fprintf(stderr, "scoreserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    return 0;
}
