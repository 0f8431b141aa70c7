// The camera rig's view records: where each view rests, how far the rig sits
// from its target, and the extra offset used when the screen stands upright.
// Offsets are (height, depth) in the rig's own space.
//
// As scene data each record is an object whose keys are the member names,
// every key optional: {"Target_Fixed_Cam_1": {"ref": "cam1_rest"}, "Cam1_PosY": 3.1}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace cameras {

// View 1: rests low over the flippers, rises with the ball once it is far up.
struct Cam1 {
    platform::ObjectRef Target_Fixed_Cam_1;     // rest point
    platform::ObjectRef Target_Vertical_Cam_1;  // followed once the ball is past LimitCam1
    float Max_Pos_Y_Cam_1 = 0.25f;              // gain of that point's height on the ball's height
    float LimitCam1 = 0.07f;                    // follow-point depth beyond which the view follows
    float SpeedCam_1 = 100.0f;                  // smoothing rate
    float Cam1_PosY = -6.2f;
    float Cam1_PosZ = -14.0f;
    platform::Vec2 offsetPortaitViewPositionCam1{0.0f};

    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("Target_Fixed_Cam_1", r.Target_Fixed_Cam_1);
        v("Target_Vertical_Cam_1", r.Target_Vertical_Cam_1);
        v("Max_Pos_Y_Cam_1", r.Max_Pos_Y_Cam_1);
        v("LimitCam1", r.LimitCam1);
        v("SpeedCam_1", r.SpeedCam_1);
        v("Cam1_PosY", r.Cam1_PosY);
        v("Cam1_PosZ", r.Cam1_PosZ);
        v("offsetPortaitViewPositionCam1", r.offsetPortaitViewPositionCam1);
    }
};

// View 2: slides up the table after a climbing ball and eases back down.
struct Cam2 {
    platform::ObjectRef Target_Fixed_Cam_2;
    platform::ObjectRef Target_Horizontal_Cam_2;
    float Max_Pos_Z_Cam_2 = 0.75f;  // gain of the moving point's depth on the ball's height
    float LimitCam2 = 0.45f;
    float SpeedCam_2 = 100.0f;
    float Cam2_PosY = -6.16f;
    float Cam2_PosZ = -14.0f;
    platform::Vec2 offsetPortaitViewPositionCam2{0.0f};

    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("Target_Fixed_Cam_2", r.Target_Fixed_Cam_2);
        v("Target_Horizontal_Cam_2", r.Target_Horizontal_Cam_2);
        v("Max_Pos_Z_Cam_2", r.Max_Pos_Z_Cam_2);
        v("LimitCam2", r.LimitCam2);
        v("SpeedCam_2", r.SpeedCam_2);
        v("Cam2_PosY", r.Cam2_PosY);
        v("Cam2_PosZ", r.Cam2_PosZ);
        v("offsetPortaitViewPositionCam2", r.offsetPortaitViewPositionCam2);
    }
};

// Views 3 and 4: fixed.
struct Cam3 {
    platform::ObjectRef Target_Fixed_Cam_3;
    float Cam3_PosY = -6.2f;
    float Cam3_PosZ = -13.3f;
    platform::Vec2 offsetPortaitViewPositionCam3{0.0f};

    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("Target_Fixed_Cam_3", r.Target_Fixed_Cam_3);
        v("Cam3_PosY", r.Cam3_PosY);
        v("Cam3_PosZ", r.Cam3_PosZ);
        v("offsetPortaitViewPositionCam3", r.offsetPortaitViewPositionCam3);
    }
};

struct Cam4 {
    platform::ObjectRef Target_Fixed_Cam_4;
    float Cam4_PosY = -6.2f;
    float Cam4_PosZ = -13.3f;
    platform::Vec2 offsetPortaitViewPositionCam4{0.0f};

    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("Target_Fixed_Cam_4", r.Target_Fixed_Cam_4);
        v("Cam4_PosY", r.Cam4_PosY);
        v("Cam4_PosZ", r.Cam4_PosZ);
        v("offsetPortaitViewPositionCam4", r.offsetPortaitViewPositionCam4);
    }
};

// The view while a ball waits on the plunger.
struct CamPlunger {
    platform::ObjectRef Target_Plunger;
    float CamPlunger_PosY = -6.2f;
    float CamPlunger_PosZ = -13.3f;
    platform::Vec2 offsetPortaitViewPositionPlunger{0.0f};

    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("Target_Plunger", r.Target_Plunger);
        v("CamPlunger_PosY", r.CamPlunger_PosY);
        v("CamPlunger_PosZ", r.CamPlunger_PosZ);
        v("offsetPortaitViewPositionPlunger", r.offsetPortaitViewPositionPlunger);
    }
};

// A view a focus zone switches to while the ball is in its part of the table.
struct FocusCams {
    platform::ObjectRef Target_Fixed;
    float Focus_PosY = -6.2f;
    float Focus_PosZ = -13.3f;
    float ChangeCamSpeed = 10.0f;  // transition duration factor of this view
    platform::Vec2 offsetPortaitViewPositionFocus{0.0f};

    template <class R, class V>
    static void visit(R& r, V&& v) {
        v("Target_Fixed", r.Target_Fixed);
        v("Focus_PosY", r.Focus_PosY);
        v("Focus_PosZ", r.Focus_PosZ);
        v("ChangeCamSpeed", r.ChangeCamSpeed);
        v("offsetPortaitViewPositionFocus", r.offsetPortaitViewPositionFocus);
    }
};

namespace detail {

template <class Record>
void readRecord(const nlohmann::json& j, Record& out, platform::LoadContext& ctx, const char* what) {
    if (!j.is_object()) {
        ctx.error(std::string("expected an object of ") + what + " fields");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // named copies: a lambda may not capture structured bindings on every compiler we build with
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        bool known = false;
        Record::visit(out, [&](const char* name, auto& member) {
            if (known || key != name) return;
            known = true;
            platform::LoadPathScope scope(ctx, "." + key);
            platform::FieldCodec<std::remove_cvref_t<decltype(member)>>::read(value, member, ctx);
        });
        if (!known) ctx.error("unknown key '" + key + "' of " + what);
    }
}

template <class Record>
nlohmann::json writeRecord(const Record& r) {
    nlohmann::json j = nlohmann::json::object();
    Record::visit(r, [&](const char* name, const auto& member) {
        j[name] = platform::FieldCodec<std::remove_cvref_t<decltype(member)>>::write(member);
    });
    return j;
}

}  // namespace detail

}  // namespace cameras

namespace platform {

#define CAMERAS_VIEW_RECORD_CODEC(Record, what)                                                 \
    template <>                                                                                 \
    struct FieldCodec<cameras::Record> {                                                        \
        static std::string typeName() { return what; }                                          \
        static void read(const nlohmann::json& j, cameras::Record& out, LoadContext& ctx) {     \
            cameras::detail::readRecord(j, out, ctx, what);                                     \
        }                                                                                       \
        static nlohmann::json write(const cameras::Record& r) { return cameras::detail::writeRecord(r); } \
    };

CAMERAS_VIEW_RECORD_CODEC(Cam1, "view 1 record")
CAMERAS_VIEW_RECORD_CODEC(Cam2, "view 2 record")
CAMERAS_VIEW_RECORD_CODEC(Cam3, "view 3 record")
CAMERAS_VIEW_RECORD_CODEC(Cam4, "view 4 record")
CAMERAS_VIEW_RECORD_CODEC(CamPlunger, "plunger view record")
CAMERAS_VIEW_RECORD_CODEC(FocusCams, "focus view record")

#undef CAMERAS_VIEW_RECORD_CODEC

}  // namespace platform
