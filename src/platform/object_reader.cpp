/*
 * Checks a JSON object's keys against an allowed list once, at construction, and afterwards looks
 * keys up without reporting anything.
 */
#include "platform/object_reader.h"

namespace platform {

ObjectReader::ObjectReader(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<const char*> keys)
    : j_(j), ctx_(ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object");
        ok_ = false;
        return;
    }
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* a : keys) known = known || k == a;
        if (known) continue;
        ctx.error("unknown key \"" + k + "\"");
        ok_ = false;
    }
}

const nlohmann::json* ObjectReader::find(const char* key) const {
    // Lookups stay possible after a failed construction, so a non-object has to give null here
    // too.
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

}  // namespace platform
