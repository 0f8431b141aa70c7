// tablegen: writes the front end, the first table's scene, ball template and playfield art
// into an assets folder (the repository's by default). Run by hand after a
// change to the layout; its output is committed.
//
// Components and fields the game does not know yet are left out and listed,
// so the table can be written while its behaviours are still being built.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/class_registry.h"
#include "tablegen/display.h"
#include "tablegen/frontend_scene.h"
#include "tablegen/table1.h"
#include "tablegen/toys.h"

namespace {

namespace fs = std::filesystem;
using tablegen::json;

// Drops what the class registry does not know; records each drop once.
void prune(json& object, std::set<std::string>& dropped) {
    if (object.contains("components")) {
        json kept = json::array();
        for (auto& c : object["components"]) {
            const std::string type = c["type"];
            const platform::ClassInfo* info = platform::ClassRegistry::instance().find(type);
            if (!info) {
                dropped.insert(type);
                continue;
            }
            json clean = json::object();
            for (auto& [k, v] : c.items()) {
                if (k == "type" || k == "enabled" || info->findField(k)) {
                    clean[k] = v;
                } else {
                    dropped.insert(type + "." + k);
                }
            }
            kept.push_back(std::move(clean));
        }
        object["components"] = std::move(kept);
    }
    if (object.contains("children"))
        for (auto& child : object["children"]) prune(child, dropped);
}

bool writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(PINBALL_SOURCE_DIR) / "assets";
    std::set<std::string> dropped;

    json scene = tablegen::table1Scene();
    for (auto& o : scene["objects"]) prune(o, dropped);
    json ball = tablegen::ballTemplate();
    prune(ball, dropped);

    bool ok = writeText(root / "scenes/table1.json", scene.dump(1) + "\n");
    ok = writeText(root / "templates/ball.json", ball.dump(1) + "\n") && ok;
    json frontend = tablegen::frontendScene();
    for (auto& o : frontend["objects"]) prune(o, dropped);
    ok = writeText(root / "scenes/frontend.json", frontend.dump(1) + "\n") && ok;
    for (auto& [path, file] : tablegen::displayAnimationFiles()) {
        if (path.rfind("templates/", 0) == 0) prune(file, dropped);
        ok = writeText(root / path, file.dump(1) + "\n") && ok;
    }
    for (auto& [path, file] : tablegen::toyAnimationFiles()) ok = writeText(root / path, file.dump(1) + "\n") && ok;
    const auto png = tablegen::table1PlayfieldPng(512);
    {
        fs::create_directories(root / "textures");
        std::ofstream out(root / "textures/table1_playfield.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        ok = bool(out) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "tablegen: cannot write into %s\n", root.string().c_str());
        return 1;
    }
    for (const auto& d : dropped) std::fprintf(stderr, "tablegen: left out (not in the game yet): %s\n", d.c_str());
    std::printf("tablegen: wrote the first table into %s\n", root.string().c_str());
    return 0;
}
