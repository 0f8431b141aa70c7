// The table lamp sequences the game manager keeps: each starts a chosen
// pattern on several lamp groups at once. The attract sequence repeats for as
// long as no game runs.
//
// A plain part of the game manager: the manager holds one and forwards its
// operations and fields (describeTableLampSequenceFields) to it.
#pragma once

#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/field_codec.h"
#include "platform/object_ref.h"
#include "table/part_fields.h"

namespace platform {
class World;
}

namespace lamps {

class Manager_Led_Animation;

// One table lamp sequence: group obj[i] plays pattern num_pattern[i].
struct Leds_Pattern_Multi {
    std::vector<platform::ObjectRef> obj{platform::ObjectRef()};
    std::vector<int> num_pattern{0};
    std::vector<platform::Ref<Manager_Led_Animation>> manager_Led_Animation{nullptr};  // built by prepare
};

class TableLampSequences {
public:
    std::vector<Leds_Pattern_Multi> leds_Multi{Leds_Pattern_Multi{}};  // numbered from 0
    int AnimDemoPlayfield = 0;            // the attract sequence
    bool Loop_AnimDemoPlayfield = true;   // restart the attract sequence whenever one ends
    int AnimInProgress = 0;               // the sequence started last
    int globAnimCount = 0;                // pattern ends reported since the last completed sequence

    // Before the manager's first frame. A sequence 0 left empty in the scene
    // becomes pattern 0 on every mission object and every free lamp group;
    // then each entry takes the group of its object.
    void prepare(platform::World& world);

    // Starts sequence `Seq_Num` on its groups, in order (unknown numbers do nothing).
    void PlayMultiLeds(int Seq_Num);
    // The debug button's form: sequence 0, unless the table is paused.
    void F_PlayMultiLeds(bool tablePaused) {
        if (!tablePaused) PlayMultiLeds(0);
    }
    // One lamp group finished a pattern. When every group of the running
    // sequence is idle the sequence has ended, and the attract sequence
    // follows while looping.
    void checkGlobalAnimationEnded();
    int HowManyAnimation() const { return static_cast<int>(leds_Multi.size()); }

private:
    bool sequenceIdle(int seq) const;
};

// Registers the sequence fields under their scene names ("leds_Multi",
// "AnimDemoPlayfield", "Loop_AnimDemoPlayfield", "AnimInProgress",
// "globAnimCount") on the class that holds `member`.
template <class T>
void describeTableLampSequenceFields(platform::ClassBuilder<T>& b, TableLampSequences T::*member) {
    table::PartFields(b, member)
        .field("leds_Multi", &TableLampSequences::leds_Multi)
        .field("AnimDemoPlayfield", &TableLampSequences::AnimDemoPlayfield)
        .field("Loop_AnimDemoPlayfield", &TableLampSequences::Loop_AnimDemoPlayfield)
        .field("AnimInProgress", &TableLampSequences::AnimInProgress)
        .field("globAnimCount", &TableLampSequences::globAnimCount);
}

}  // namespace lamps

namespace platform {

// A sequence as scene data: {"obj": [{"ref": "grp"}, ...], "num_pattern": [0, ...]}.
template <>
struct FieldCodec<lamps::Leds_Pattern_Multi> {
    static std::string typeName() { return "table lamp sequence"; }
    static void read(const nlohmann::json& j, lamps::Leds_Pattern_Multi& out, LoadContext& ctx);
    static nlohmann::json write(const lamps::Leds_Pattern_Multi& s);
};

}  // namespace platform
