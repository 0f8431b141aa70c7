// Animation state machines as authored data: parameters, layers of states with
// their clips, and the transitions between them. Loaded from a JSON file; an
// `Animator` component plays one on a scene object.
//
//   {
//     "parameters": [{"name": "b_Move", "type": "bool", "default": false},
//                    {"name": "number", "type": "int"}, {"name": "hit", "type": "trigger"}],
//     "clips": {"Move": {"length": 1.0,
//                        "tracks": [{"path": "Arm/Hand", "property": "rotation",
//                                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}],
//                        "events": [{"time": 0.5, "operation": "Hit", "argument": 3}]}},
//     "layers": [{"name": "Base", "defaultState": "Idle",
//                 "states": [{"name": "Idle"}, {"name": "Move_1", "clip": "Move", "speed": 1, "loop": false}],
//                 "transitions": [{"from": "Any", "to": "Move_1",
//                                  "conditions": [{"parameter": "number", "mode": "equals", "value": 1}]},
//                                 {"from": "Move_1", "to": "Idle", "exitTime": 1.0, "duration": 0}]}]
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arg.h"
#include "platform/math.h"

namespace platform {

class AssetStore;
class SceneObject;

// Stable identifier of a parameter or state name: 32-bit FNV-1a of the text.
int animatorHash(std::string_view name);

enum class AnimatorParameterType : uint8_t { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // bools and triggers
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

enum class TrackProperty : uint8_t { Position, Rotation, Scale, Active };

struct AnimationKey {
    float time = 0.0f;
    Vec3 value{0.0f};  // rotation: Euler degrees; active: x is 0 or 1
};

// One animated property of the object itself (empty path) or of a descendant
// ("Child/Grandchild", names separated by '/').
struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<AnimationKey> keys;  // sorted by time

    // Linear between keys, held before the first and after the last; the
    // active track steps.
    Vec3 sample(float time) const;
};

// Calls `operation` on the animated object (as a message by name) when
// playback passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    Arg argument;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; the last key or event time when not given
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Writes every track's value at `time` into the object and its descendants;
    // tracks whose object is missing are skipped.
    void apply(SceneObject& root, float time) const;
};

enum class ConditionMode : uint8_t { Equals, NotEqual, Greater, Less, Trigger };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::Equals;
    float threshold = 0.0f;  // bools: 1 for true, 0 for false
};

struct AnimatorTransition {
    int from = -1;  // state index in the layer; -1 for "Any"
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalized time of the source state
    float duration = 0.0f;   // blending is not done: every transition is instant
    bool canTransitionToSelf = false;  // "Any" transitions only
};

struct AnimatorState {
    std::string name;
    std::string fullPath;  // layer name + "." + state name
    int fullPathHash = 0;
    int nameHash = 0;
    int clip = -1;  // index into the controller's clips; -1: an empty state
    float speed = 1.0f;
    bool loop = false;
    // Seconds of one pass: the clip's length, 1 for an empty state or a clip of length 0.
    float length = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in authored order; "Any" ones are tried first

    int findState(std::string_view nameOrFullPath) const;  // -1 when absent
    int findStateByHash(int hash) const;                   // full-path or short-name hash
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    int findParameter(std::string_view name) const;
    int findParameterByHash(int hash) const;

    // Reads a controller from JSON through the field codecs; false with `error`
    // holding every problem as "<source>: <JSON pointer>: <message>", joined
    // with "; ". Unknown keys are problems.
    static bool fromJson(const nlohmann::json& j, const std::string& source, AnimatorController& out,
                         std::string& error);
    // The asset store's loader: a JSON file relative to the assets folder.
    static std::shared_ptr<AnimatorController> loadAsset(AssetStore& store, const std::string& path,
                                                         std::string& error);
};

}  // namespace platform
