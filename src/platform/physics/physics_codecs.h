// Scene-data forms of the physics value types: JSON objects whose keys are
// the member names, every key optional. Included by registration sources only.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/field_codec.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"

namespace platform {

namespace physics_detail {

// Ties a JSON key to the float it fills. The pointer is borrowed from the value being read, so a
// list of these is built for one readFloatObject call and not kept.
struct FloatMember {
    const char* name;
    float* value;
};

// Walks the keys of `j` and not the member list, so a member with no key is never written and
// keeps the value the caller passed in. Reading `{"force": 5}` into a motor leaves targetVelocity
// as it was.
inline void readFloatObject(const nlohmann::json& j, std::initializer_list<FloatMember> members, LoadContext& ctx) {
    if (!j.is_object()) {
        std::string keys;
        for (const FloatMember& m : members) keys += std::string(keys.empty() ? "" : ", ") + m.name;
        ctx.error("expected an object with " + keys);
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const FloatMember& m : members) {
            if (it.key() != m.name) continue;
            known = true;
            // Lasts until the end of this inner pass, so it covers the float codec's read but not
            // the unknown-key error below, which names the key itself.
            LoadPathScope scope(ctx, "." + it.key());
            FieldCodec<float>::read(it.value(), *m.value, ctx);
        }
        // Reported without leaving the loop, so the remaining keys are still read and one load can
        // report several wrong names.
        if (!known) ctx.error("unknown key '" + it.key() + "'");
    }
}

}  // namespace physics_detail

// The keys in read and write must stay the same: a key that write emits and read does not list
// would come back as an unknown-key error.
template <>
struct FieldCodec<PhysicsMaterial> {
    static std::string typeName() { return "physics material {friction, bounciness}"; }
    static void read(const nlohmann::json& j, PhysicsMaterial& m, LoadContext& ctx) {
        physics_detail::readFloatObject(j, {{"friction", &m.friction}, {"bounciness", &m.bounciness}}, ctx);
    }
    static nlohmann::json write(const PhysicsMaterial& m) { return {{"friction", m.friction}, {"bounciness", m.bounciness}}; }
};

template <>
struct FieldCodec<JointMotor> {
    static std::string typeName() { return "motor {targetVelocity, force}"; }
    static void read(const nlohmann::json& j, JointMotor& m, LoadContext& ctx) {
        physics_detail::readFloatObject(j, {{"targetVelocity", &m.targetVelocity}, {"force", &m.force}}, ctx);
    }
    static nlohmann::json write(const JointMotor& m) { return {{"targetVelocity", m.targetVelocity}, {"force", m.force}}; }
};

template <>
struct FieldCodec<JointSpring> {
    static std::string typeName() { return "spring {spring, damper, targetPosition}"; }
    static void read(const nlohmann::json& j, JointSpring& s, LoadContext& ctx) {
        physics_detail::readFloatObject(
            j, {{"spring", &s.spring}, {"damper", &s.damper}, {"targetPosition", &s.targetPosition}}, ctx);
    }
    static nlohmann::json write(const JointSpring& s) {
        return {{"spring", s.spring}, {"damper", s.damper}, {"targetPosition", s.targetPosition}};
    }
};

// Each limit is read on its own, so `{"max": 45}` changes max and leaves min alone.
template <>
struct FieldCodec<JointLimits> {
    static std::string typeName() { return "limits {min, max}"; }
    static void read(const nlohmann::json& j, JointLimits& l, LoadContext& ctx) {
        physics_detail::readFloatObject(j, {{"min", &l.min}, {"max", &l.max}}, ctx);
    }
    static nlohmann::json write(const JointLimits& l) { return {{"min", l.min}, {"max", l.max}}; }
};

}  // namespace platform
