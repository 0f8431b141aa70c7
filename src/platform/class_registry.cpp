/*
 * Holds the class descriptions that components register and looks up classes, fields and
 * operations by name. Registration fills a ClassInfo through addField() and addOp(), then hands it
 * to the registry's add(), which owns it from then on; lookups return pointers into it, or null
 * for an unknown name.
 */
#include "platform/class_registry.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/log.h"

namespace platform {

const FieldInfo* ClassInfo::findField(std::string_view name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : &fields_[it->second];
}

const OpInfo* ClassInfo::findOp(std::string_view name) const {
    auto it = opIndex_.find(name);
    return it == opIndex_.end() ? nullptr : &ops_[it->second];
}

namespace {

// Appends `item` unless its name is taken: a name declared twice is a slip in
// the registration, reported and the first kept.
template <class Item, class Index>
void addNamed(const std::string& className, const char* kind, std::vector<Item>& items, Index& index, Item item) {
    // The index stores positions, not pointers, because the vector moves its items as it grows:
    // the third name maps to 2. It must be filled before the push, while size() is still the new
    // item's position and item.name is not yet moved from.
    auto [it, inserted] = index.emplace(item.name, items.size());
    if (!inserted) {
        log::error("registry", className + ": " + kind + " '" + item.name + "' declared twice");
        return;
    }
    items.push_back(std::move(item));
}

}  // namespace

void ClassInfo::addField(FieldInfo f) { addNamed(name_, "field", fields_, fieldIndex_, std::move(f)); }
void ClassInfo::addOp(OpInfo op) { addNamed(name_, "operation", ops_, opIndex_, std::move(op)); }

ClassRegistry& ClassRegistry::instance() {
    // Built on first use, because classes register from static initialisers whose order across
    // source files is not fixed.
    static ClassRegistry registry;
    return registry;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    out.reserve(classes_.size());
    for (const auto& [name, info] : classes_) out.push_back(info.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return out;
}

bool ClassRegistry::hasOperation(std::string_view name) const { return opNames_.find(name) != opNames_.end(); }

const ClassInfo& ClassRegistry::add(std::unique_ptr<ClassInfo> info) {
    // Copied because info is moved from before the message needs the name.
    const std::string name = info->name();
    for (const OpInfo& op : info->ops()) opNames_.insert(op.name);
    auto [it, inserted] = classes_.emplace(name, std::move(info));
    if (!inserted) log::error("registry", "class '" + name + "' registered twice");
    // For a duplicate this is the class registered first.
    return *it->second;
}

}  // namespace platform

namespace platform {
std::unique_ptr<Component> ClassInfo::create() const { return factory_(); }
}  // namespace platform
