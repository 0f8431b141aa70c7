// Small helpers for writing scene objects as JSON, in the scene-file format.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tablegen/layout.h"

namespace tablegen {

using json = nlohmann::ordered_json;

// Rounded so the committed file reads well and diffs stay small.
inline double r4(double v) {
    // Four decimals are kept, so 1.23456 becomes 1.2346; vec2 and vec3 pass their numbers through
    // here.
    const double r = std::round(v * 10000.0) / 10000.0;
    // A small negative such as -0.00001 rounds to negative zero, which would be written as -0.0;
    // the comparison catches both zeros and returns the plain one.
    return r == 0.0 ? 0.0 : r;
}
inline json vec3(double x, double y, double z) { return json::array({r4(x), r4(y), r4(z)}); }
inline json vec2(double x, double y) { return json::array({r4(x), r4(y)}); }
inline json ref(const std::string& id) { return json{{"ref", id}}; }
// Keeps the order of the ids, so that lists of lamps, targets and patterns can be paired by
// position. An empty list gives an empty array, not null.
inline json refs(const std::vector<std::string>& ids) {
    json a = json::array();
    for (const auto& id : ids) a.push_back(ref(id));
    return a;
}

// Yaw (degrees about the playfield normal) that turns local +x along (dx, dz).
inline double yawAlong(double dx, double dz) { return std::atan2(-dz, dx) * 180.0 / M_PI; }
// Yaw that turns local +z (an element's forward) along (dx, dz).
inline double yawForward(double dx, double dz) { return std::atan2(dx, dz) * 180.0 / M_PI; }

// One scene object under construction.
struct Obj {
    json j;
    Obj(const std::string& name, const std::string& id = {}) {
        // The id is left out when empty. ordered_json keeps insertion order, so an id is written
        // before the name.
        if (!id.empty()) j["id"] = id;
        j["name"] = name;
    }
    Obj& tag(const std::string& t) {
        j["tag"] = t;
        return *this;
    }
    Obj& layer(int l) {
        j["layer"] = l;
        return *this;
    }
    Obj& active(bool a) {
        j["active"] = a;
        return *this;
    }
    Obj& pos(double x, double y, double z) {
        j["position"] = vec3(x, y, z);
        return *this;
    }
    Obj& at(P2 p, double y = 0.0) { return pos(p.x, y, p.z); }
    Obj& rot(double x, double y, double z) {
        j["rotation"] = vec3(x, y, z);
        return *this;
    }
    Obj& yaw(double degrees) { return rot(0, degrees, 0); }
    Obj& scale(double x, double y, double z) {
        j["scale"] = vec3(x, y, z);
        return *this;
    }
    // Appends, so components keep the order of the calls; the first push_back turns the missing
    // entry into an array. The type is set before the fields are copied, so a field called "type"
    // would replace it.
    Obj& comp(const std::string& type, json fields = json::object()) {
        json c = json::object();
        c["type"] = type;
        for (auto& [k, v] : fields.items()) c[k] = v;
        j["components"].push_back(std::move(c));
        return *this;
    }
    // Takes the child by value and moves that copy in, so a child must be finished first: changes
    // made to the caller's object afterwards don't reach the parent.
    Obj& child(Obj o) {
        j["children"].push_back(std::move(o.j));
        return *this;
    }
};

// Inline materials.
inline json mat(const std::string& color, double gloss = 0.5, double metal = 0.0) {
    return json{{"color", color}, {"glossiness", gloss}, {"metallic", metal}};
}
inline json matTex(const std::string& texture, const std::string& color = "#FFFFFF", double gloss = 0.4) {
    return json{{"color", color}, {"mainTexture", texture}, {"glossiness", gloss}};
}
inline json matGlow(const std::string& color, const std::string& emission) {
    return json{{"color", color}, {"emission", emission}, {"glossiness", 0.8}};
}

inline json renderer(const std::string& mesh, json material) {
    return json{{"mesh", mesh}, {"material", std::move(material)}};
}
inline json physMat(double friction, double bounciness) {
    return json{{"friction", friction}, {"bounciness", bounciness}};
}

}  // namespace tablegen
