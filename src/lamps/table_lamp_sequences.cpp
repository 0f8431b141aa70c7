/*
 * Starts patterns on several lamp groups together and detects when none of them is playing any
 * more. prepare must run first, because it turns the objects of a sequence into the group
 * references that PlayMultiLeds and sequenceIdle walk. Finished groups report back through
 * checkGlobalAnimationEnded, which can start the attract sequence and so close the loop.
 */
#include "lamps/table_lamp_sequences.h"

#include "lamps/manager_led_animation.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace lamps {

void TableLampSequences::prepare(platform::World& world) {
    if (leds_Multi.empty()) leds_Multi.emplace_back();
    Leds_Pattern_Multi& first = leds_Multi.front();
    // A default sequence holds one null object, so a null first entry counts as empty too.
    if (first.obj.empty() || !first.obj.front()) {
        first.obj.clear();
        for (const char* tag : {"Missions", "Leds_Groups"})
            for (platform::SceneObject* o : world.findAllWithTag(tag)) first.obj.emplace_back(o);
        first.num_pattern.assign(first.obj.size(), 0);
    }
    for (Leds_Pattern_Multi& seq : leds_Multi) {
        // Clearing removes the default null entry, which would otherwise shift the groups against
        // num_pattern.
        seq.manager_Led_Animation.clear();
        for (const platform::ObjectRef& o : seq.obj)
            seq.manager_Led_Animation.emplace_back(o ? o->getComponent<Manager_Led_Animation>() : nullptr);
    }
}

void TableLampSequences::PlayMultiLeds(int Seq_Num) {
    if (Seq_Num < 0 || Seq_Num >= HowManyAnimation()) return;
    AnimInProgress = Seq_Num;
    const Leds_Pattern_Multi& seq = leds_Multi[static_cast<size_t>(Seq_Num)];
    // Stops at the shorter list, and skips objects without a group while keeping their index.
    for (size_t i = 0; i < seq.manager_Led_Animation.size() && i < seq.num_pattern.size(); ++i)
        if (Manager_Led_Animation* group = seq.manager_Led_Animation[i].get())
            group->Play_New_Pattern(seq.num_pattern[i]);
}

bool TableLampSequences::sequenceIdle(int seq) const {
    // An unknown number counts as idle, so it cannot hold up the attract sequence.
    if (seq < 0 || seq >= HowManyAnimation()) return true;
    for (const auto& group : leds_Multi[static_cast<size_t>(seq)].manager_Led_Animation)
        if (group && group->Led_Anim_isPlaying) return false;
    return true;
}

void TableLampSequences::checkGlobalAnimationEnded() {
    ++globAnimCount;
    // The flags decide, not the counter: with three groups, the first two reports find another
    // still playing, and the third resets the count.
    if (!sequenceIdle(AnimInProgress)) return;
    globAnimCount = 0;
    if (Loop_AnimDemoPlayfield) PlayMultiLeds(AnimDemoPlayfield);
}

}  // namespace lamps

namespace platform {

void FieldCodec<lamps::Leds_Pattern_Multi>::read(const nlohmann::json& j, lamps::Leds_Pattern_Multi& out,
                                                 LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected {\"obj\": [objects], \"num_pattern\": [numbers]}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadPathScope scope(ctx, "." + key);
        if (key == "obj") FieldCodec<std::vector<ObjectRef>>::read(value, out.obj, ctx);
        else if (key == "num_pattern") FieldCodec<std::vector<int>>::read(value, out.num_pattern, ctx);
        else ctx.error("unknown key '" + key + "' of a table lamp sequence");
    }
    // Both lists start with one entry, so giving two objects and no "num_pattern" is an error, 2
    // against 1.
    if (out.obj.size() != out.num_pattern.size()) ctx.error("'obj' and 'num_pattern' differ in length");
}

// The group references are left out because prepare rebuilds them from the objects.
nlohmann::json FieldCodec<lamps::Leds_Pattern_Multi>::write(const lamps::Leds_Pattern_Multi& s) {
    return {{"obj", FieldCodec<std::vector<ObjectRef>>::write(s.obj)},
            {"num_pattern", FieldCodec<std::vector<int>>::write(s.num_pattern)}};
}

}  // namespace platform
