#include "platform/object_ref.h"

#include <mutex>
#include <vector>

#include "platform/scene_object.h"

namespace platform {
namespace object_table {
namespace {

struct Slot {
    SceneObject* object = nullptr;
    uint32_t generation = 1;
};

// Scene objects are created and destroyed on the main thread only; the asset
// loader's worker thread never touches this table.
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null id
    std::vector<uint32_t> freeList;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectId add(SceneObject* object) {
    Table& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    return ObjectId{index, t.slots[index].generation};
}

void remove(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(id.index);
}

SceneObject* resolve(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace object_table

ObjectRef::ObjectRef(SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

}  // namespace platform
