/*
 * The game manager is reached by registered names instead of by its type: one function finds the
 * behaviour, one runs an operation, and the readers fetch a field as JSON and check its kind
 * before converting. A null manager yields false or nullopt.
 */
#include "lamps/game_manager_link.h"

#include <nlohmann/json.hpp>

#include "platform/class_registry.h"
#include "platform/scene_object.h"

namespace lamps::manager {

namespace {

std::optional<nlohmann::json> readField(const platform::Behaviour* manager, std::string_view field) {
    if (!manager) return std::nullopt;
    const platform::FieldInfo* f = manager->classInfo().findField(field);
    // An unknown name and a field without a writer both count as unreadable.
    if (!f || !f->write) return std::nullopt;
    nlohmann::json j;
    f->write(*manager, j);
    return j;
}

}  // namespace

// The first behaviour that registers this operation is taken as the manager.
platform::Behaviour* find(const platform::SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<platform::Behaviour*>(c.get()))
            if (b->classInfo().findOp("checkGlobalAnimationEnded")) return b;
    return nullptr;
}

bool call(platform::Behaviour* manager, std::string_view operation, const platform::Arg& arg) {
    return manager && platform::callOperationOn(*manager, operation, arg);
}

std::optional<bool> readBool(const platform::Behaviour* manager, std::string_view field) {
    auto j = readField(manager, field);
    if (!j || !j->is_boolean()) return std::nullopt;
    return j->get<bool>();
}

std::optional<int> readInt(const platform::Behaviour* manager, std::string_view field) {
    auto j = readField(manager, field);
    // A floating-point value such as 3.0 is refused, not converted.
    if (!j || !j->is_number_integer()) return std::nullopt;
    return j->get<int>();
}

std::optional<int> readListSize(const platform::Behaviour* manager, std::string_view field) {
    // The whole list is written out just to be counted, so the cost grows with its length.
    auto j = readField(manager, field);
    if (!j || !j->is_array()) return std::nullopt;
    return static_cast<int>(j->size());
}

}  // namespace lamps::manager
