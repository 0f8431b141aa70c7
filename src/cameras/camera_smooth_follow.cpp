#include "cameras/camera_smooth_follow.h"

#include <cmath>

#include "cameras/position_slerp.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/render/camera.h"
#include "platform/scene_object.h"
#include "playfield/flippers.h"

namespace cameras {

using platform::DeviceOrientation;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

PLATFORM_REGISTER(CameraSmoothFollow) {
    using C = CameraSmoothFollow;
    b.field("DebugCamView", &C::DebugCamView);
    b.field("b_PortraitMode", &C::b_PortraitMode);
    b.field("tmp_offsetPortraitMode", &C::tmp_offsetPortraitMode);
    b.field("smoothTime", &C::smoothTime);
    b.field("ChangeCamSpeed", &C::ChangeCamSpeed);
    b.field("cam1", &C::cam1);
    b.field("cam2", &C::cam2);
    b.field("cam3", &C::cam3);
    b.field("cam4", &C::cam4);
    b.field("camPlunger", &C::camPlunger);
    b.field("Target_Fixed_Cam_Focus1", &C::Target_Fixed_Cam_Focus1);
    b.field("CamMini_PosY", &C::CamMini_PosY);
    b.field("CamMini_PosZ", &C::CamMini_PosZ);
    b.field("CamMini_Portrait", &C::CamMini_Portrait);
    b.field("ChangeCamSpeedMini", &C::ChangeCamSpeedMini);
    b.field("focusCams", &C::focusCams);
    b.field("LastCam", &C::LastCam);
    b.field("tmp_Target", &C::tmp_Target);
    b.field("obj_Follow_Ball", &C::obj_Follow_Ball);
    b.field("Ball", &C::Ball);
    b.field("lastPosZ", &C::lastPosZ);
    b.field("Up", &C::Up);
    b.field("limit", &C::limit);
    b.field("speed", &C::speed);
    b.field("Plunger_Activate", &C::Plunger_Activate);
    b.field("Cam_Style", &C::Cam_Style);
    b.field("b_ChangeCamera_Position", &C::b_ChangeCamera_Position);
    b.field("t", &C::t);
    b.field("startPosition", &C::startPosition);
    b.field("target", &C::target);
    b.field("PlayerChangeTheCamera", &C::PlayerChangeTheCamera);
    b.field("b_PauseMode", &C::b_PauseMode);
    b.field("offsetY", &C::offsetY);
    b.field("offsetZ", &C::offsetZ);
    b.field("b_Portrait", &C::b_Portrait);
    b.field("b_Landscape", &C::b_Landscape);
    b.field("Mode2DCam", &C::Mode2DCam);
    b.field("MainCamera2D", &C::MainCamera2D);
    b.field("PortraitOrthoSize", &C::PortraitOrthoSize);
    b.field("LandscapeOrthoSize", &C::LandscapeOrthoSize);
    b.field("MinCam2DPositionZ", &C::MinCam2DPositionZ);
    b.field("MaxCam2DPositionZ", &C::MaxCam2DPositionZ);
    b.field("Ball2DOffset", &C::Ball2DOffset);
    b.field("Camera2DSpeedFollow", &C::Camera2DSpeedFollow);
    b.field("CaseLCD", &C::CaseLCD);
    b.field("cmp", &C::cmp);
    b.op("newTarget", &C::newTarget);
    b.op("Player_Change_Camera", &C::Player_Change_Camera);
    b.op("Plunger", &C::Plunger);
    b.op("ExitPlunger", &C::ExitPlunger);
    b.op("FocusCam", &C::FocusCam);
    b.op("F_ReturnLastCam", &C::F_ReturnLastCam);
    b.op("Return_CamStyle", &C::Return_CamStyle);
    b.op("ChangeSmoothTimeWhenBallIsLost", &C::ChangeSmoothTimeWhenBallIsLost);
    b.op("ChangeSmoothTimeInit", &C::ChangeSmoothTimeInit);
    b.op("StartPauseMode", &C::StartPauseMode);
    b.op("StopPauseMode", &C::StopPauseMode);
    b.op("F_OrientationChange", &C::F_OrientationChange);
}

namespace {

// Nearest whole number, halves to the even neighbour.
double roundHalfEven(double v) {
    const double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return r;
}

bool sameAtScale(float a, float b, double scale) {
    return roundHalfEven(double(a) * scale) == roundHalfEven(double(b) * scale);
}

bool isPortrait(DeviceOrientation o) {
    return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}
bool isLandscape(DeviceOrientation o) {
    return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

bool alive(const SceneObject* o) { return o && !o->isPendingDestroy(); }

}  // namespace

// ------------------------------------------------------------------ views

void CameraSmoothFollow::newTarget(int CamView) {
    if (Mode2DCam) return;
    const bool waitsForPlunger = CamView == 1 || CamView == 2 || CamView == 3 || CamView == 4 || CamView == 6 ||
                                 CamView == 9;
    if (waitsForPlunger && Plunger_Activate) return;
    if (CamView == 8) {
        Cam_Style = 8.0f;
        announce(8);
        return;
    }
    float style = 0.0f, posY = 0.0f, posZ = 0.0f, rate = 0.0f;
    Vec2 portrait(0.0f);
    platform::ObjectRef rest;
    switch (CamView) {
        case 1:
            style = 0.0f, posY = cam1.Cam1_PosY, posZ = cam1.Cam1_PosZ, rate = cam1.SpeedCam_1;
            portrait = cam1.offsetPortaitViewPositionCam1, rest = cam1.Target_Fixed_Cam_1;
            break;
        case 2:
            style = 1.0f, posY = cam2.Cam2_PosY, posZ = cam2.Cam2_PosZ, rate = cam2.SpeedCam_2;
            portrait = cam2.offsetPortaitViewPositionCam2, rest = cam2.Target_Fixed_Cam_2;
            break;
        case 3:
            style = 4.0f, posY = cam3.Cam3_PosY, posZ = cam3.Cam3_PosZ;
            portrait = cam3.offsetPortaitViewPositionCam3, rest = cam3.Target_Fixed_Cam_3;
            break;
        case 4:
        case 6:
            style = 4.0f, posY = cam4.Cam4_PosY, posZ = cam4.Cam4_PosZ;
            portrait = cam4.offsetPortaitViewPositionCam4, rest = cam4.Target_Fixed_Cam_4;
            break;
        case 5:
            style = 5.0f, posY = camPlunger.CamPlunger_PosY, posZ = camPlunger.CamPlunger_PosZ;
            portrait = camPlunger.offsetPortaitViewPositionPlunger, rest = camPlunger.Target_Plunger;
            break;
        case 9:
            style = 9.0f, posY = CamMini_PosY, posZ = CamMini_PosZ;
            portrait = CamMini_Portrait, rest = Target_Fixed_Cam_Focus1;
            break;
        default:
            return;
    }
    Cam_Style = style;
    offsetY = posY;
    offsetZ = posZ;
    tmp_offsetPortraitMode = b_PortraitMode ? portrait : Vec2(0.0f);
    smoothTime = rate;
    if (CamView == 1) limit = cam1.LimitCam1;
    if (CamView == 2) limit = cam2.LimitCam2;
    tmp_Target = rest;
    target = rest;
    b_ChangeCamera_Position = true;
    t = 0.0f;
    if (CamView != 9) LastCam = CamView;
    if (CamView == 9) ChangeCamSpeed = ChangeCamSpeedMini;
    if (CamView <= 6)
        if (SceneObject* housing = CaseLCD.get()) housing->setActive(CamView == 1 || CamView == 2 || CamView == 5);
    announce(CamView);
}

void CameraSmoothFollow::Player_Change_Camera(int CamView) {
    PlayerChangeTheCamera = true;
    newTarget(CamView);
}

void CameraSmoothFollow::Plunger(int CamView) {
    Plunger_Activate = true;
    newTarget(CamView);
}

void CameraSmoothFollow::ExitPlunger(int CamView) {
    Plunger_Activate = false;
    ++cmp;
    newTarget(CamView);
}

void CameraSmoothFollow::FocusCam(int value) {
    if (LastCam == 6) return;  // the multiball view keeps the whole table in sight
    if (value == -1) {
        PlayerChangeTheCamera = true;
        newTarget(LastCam);
        return;
    }
    // A zone pointing past the table's focus views has nothing to show.
    if (value < 0 || value >= static_cast<int>(focusCams.size())) return;
    const FocusCams& f = focusCams[static_cast<size_t>(value)];
    CamMini_PosY = f.Focus_PosY;
    CamMini_PosZ = f.Focus_PosZ;
    CamMini_Portrait = f.offsetPortaitViewPositionFocus;
    Target_Fixed_Cam_Focus1 = f.Target_Fixed;
    ChangeCamSpeedMini = f.ChangeCamSpeed;
    PlayerChangeTheCamera = true;
    newTarget(9);
}

void CameraSmoothFollow::ChangeSmoothTimeInit() {
    if (Cam_Style == 0.0f) smoothTime = cam1.SpeedCam_1;
    else if (Cam_Style == 1.0f) smoothTime = cam2.SpeedCam_2;
    else if (Cam_Style == 4.0f || Cam_Style == 5.0f) smoothTime = 0.0f;
}

void CameraSmoothFollow::F_OrientationChange() {
    forEachTagged<playfield::Flippers>("Flipper", [](playfield::Flippers& f) { f.b_touch = false; });
}

void CameraSmoothFollow::announce(int view) {
    if (view == announced_ && b_PortraitMode == announcedPortrait_) return;
    announced_ = view;
    announcedPortrait_ = b_PortraitMode;
    platform::EventLog& log = engine().events();
    if (log.wanted()) log.emit("camera_view", {{"view", view}, {"portrait", b_PortraitMode}});
}

// ------------------------------------------------------------------ frame

void CameraSmoothFollow::onStart() {
    startPosition = &object();
    if (Mode2DCam)
        if (SceneObject* f = obj_Follow_Ball.get()) {
            Vec3 p = f->position();
            p.z = MinCam2DPositionZ;
            f->setPosition(p);
        }
}

void CameraSmoothFollow::watchOrientation() {
    const DeviceOrientation now = input().deviceOrientation();
    if (now != LastOrientation) {
        if (isPortrait(now)) {
            b_Portrait = true;
            b_Landscape = false;
            F_OrientationChange();
        } else if (isLandscape(now)) {
            b_Landscape = true;
            b_Portrait = false;
            F_OrientationChange();
        }
    }
    LastOrientation = now;

    auto turn = [this](bool portrait) {
        b_PortraitMode = portrait;
        PlayerChangeTheCamera = true;
        newTarget(LastCam);
        if (Mode2DCam)
            if (platform::Camera* c = MainCamera2D.get()) c->orthographicSize = portrait ? PortraitOrthoSize : LandscapeOrthoSize;
    };
    if (b_Landscape) {
        b_Landscape = false;
        turn(false);
    }
    if (b_Portrait) {
        b_Portrait = false;
        turn(true);
    }
}

void CameraSmoothFollow::takeBall() {
    Ball = nullptr;
    for (SceneObject* o : findAllWithTag("Ball"))
        if (alive(o)) {
            Ball = o;
            return;
        }
}

void CameraSmoothFollow::followBall3D() {
    SceneObject* follow = obj_Follow_Ball.get();
    if (SceneObject* ball = Ball.get(); alive(ball)) {
        if (follow) {
            const Vec3 b = ball->position();
            follow->setPosition(Vec3(follow->position().x, b.y, b.z));
        }
    } else {
        takeBall();
    }
    if (!follow) return;

    if (Ball) {
        const double depth = follow->localPosition().z;
        if (double(lastPosZ) <= depth) {
            Up = true;
            lastPosZ = static_cast<float>(depth);
        } else if (double(lastPosZ) - depth >= 0.1) {
            Up = false;
            lastPosZ = static_cast<float>(depth);
        }
    }

    const float h = follow->localPosition().y;
    if (SceneObject* v = cam1.Target_Vertical_Cam_1.get()) {
        Vec3 p = v->localPosition();
        p.y = cam1.Max_Pos_Y_Cam_1 * h * 0.5f;
        v->setLocalPosition(p);
    }
    if (SceneObject* m = cam2.Target_Horizontal_Cam_2.get()) {
        Vec3 p = m->localPosition();
        p.z = cam2.Max_Pos_Z_Cam_2 * h * 0.5f;
        m->setLocalPosition(p);
    }
}

void CameraSmoothFollow::followBall2D() {
    SceneObject* follow = obj_Follow_Ball.get();
    if (SceneObject* ball = Ball.get(); alive(ball)) {
        if (!follow) return;
        follow->setPosition(ball->position());
        Vec3 p = follow->localPosition();
        p.z = glm::clamp(p.z, MinCam2DPositionZ, MaxCam2DPositionZ);
        follow->setLocalPosition(p);
    } else {
        takeBall();
        if (!follow) return;
        Vec3 p = follow->localPosition();
        p.z = MinCam2DPositionZ;
        follow->setLocalPosition(p);
    }
}

void CameraSmoothFollow::onUpdate() {
    watchOrientation();
    if (b_PauseMode) return;
    if (Mode2DCam) followBall2D();
    else followBall3D();
}

Vec2 CameraSmoothFollow::goal(const Vec3& T) const {
    return Vec2(T.y + offsetY + tmp_offsetPortraitMode.x, T.z + offsetZ + tmp_offsetPortraitMode.y);
}

void CameraSmoothFollow::lateUpdate2D() {
    SceneObject* follow = obj_Follow_Ball.get();
    if (!follow) return;
    const Vec3 p = object().position();
    const Vec3 f = follow->position();
    const float k = platform::clamp01(time().fixedStepTime() * static_cast<float>(Camera2DSpeedFollow));
    // Only the depth moves: a turn about the world's origin would let the top
    // view creep sideways and upwards a little with every glide.
    object().setPosition(Vec3(p.x, p.y, glm::mix(p.z, f.z - Ball2DOffset, k)));
}

void CameraSmoothFollow::reloadOffsets() {
    const int style = static_cast<int>(Cam_Style);
    if (style == 0) offsetY = cam1.Cam1_PosY, offsetZ = cam1.Cam1_PosZ;
    else if (style == 1) offsetY = cam2.Cam2_PosY, offsetZ = cam2.Cam2_PosZ;
    else if (style == 5) offsetY = camPlunger.CamPlunger_PosY, offsetZ = camPlunger.CamPlunger_PosZ;
    else if (style == 9) offsetY = CamMini_PosY, offsetZ = CamMini_PosZ;
    else if (LastCam == 3) offsetY = cam3.Cam3_PosY, offsetZ = cam3.Cam3_PosZ;
    else if (LastCam == 4 || LastCam == 6) offsetY = cam4.Cam4_PosY, offsetZ = cam4.Cam4_PosZ;
}

void CameraSmoothFollow::lateUpdate3D() {
    SceneObject& pivot = object();
    SceneObject* aim = tmp_Target.get();
    const int style = static_cast<int>(Cam_Style);
    const SceneObject* follow = obj_Follow_Ball.get();
    const float fixedDt = time().fixedStepTime();

    if (b_ChangeCamera_Position && style != 8) {
        // A factor of zero or less would never finish: the glide is then immediate.
        t = ChangeCamSpeed > 0.0f ? t + time().deltaTime / ChangeCamSpeed : 1.0f;
        const float k = platform::clamp01(t);
        if (aim) {
            const Vec3 T = aim->localPosition();
            const Vec2 G = goal(T);
            const Vec3 cur = pivot.localPosition();
            const Vec3 next(glm::mix(cur.x, style == 9 ? T.x : kViewX, k), glm::mix(cur.y, G.x, k),
                            glm::mix(cur.z, G.y, k));
            pivot.setLocalPosition(next);
            if (const SceneObject* turnTo = target.get())
                pivot.setRotation(glm::slerp(pivot.rotation(), turnTo->rotation(), k));
            if (style != 9 && sameAtScale(next.y, G.x, 10.0) && sameAtScale(next.z, G.y, 10.0)) ChangeCamSpeed = 2.0f;
            if (sameAtScale(next.y, G.x, 1e6) && sameAtScale(next.z, G.y, 1e6)) {
                b_ChangeCamera_Position = false;
                PlayerChangeTheCamera = false;
            }
        }
        if (follow && follow->localPosition().z > limit && style != 4 && !PlayerChangeTheCamera)
            b_ChangeCamera_Position = false;
    } else {
        const float depth = follow ? follow->localPosition().z : 0.0f;
        if (style == 0) {
            speed = 0.0f;
            if (follow && depth > limit) tmp_Target = cam1.Target_Vertical_Cam_1;
        } else if (style == 1) {
            if (follow && depth > limit && Up) {
                tmp_Target = cam2.Target_Horizontal_Cam_2;
                speed = 0.0f;
                smoothTime = cam2.SpeedCam_2;
            } else {
                tmp_Target = cam2.Target_Fixed_Cam_2;
                smoothTime = cam2.SpeedCam_2 * 0.5f;
                speed = platform::moveTowards(speed, 2.0f, 3.0f * time().deltaTime);
            }
        }
        if (SceneObject* now = tmp_Target.get()) {
            const Vec3 cur = pivot.localPosition();
            const Vec2 G = goal(now->localPosition());
            const Vec3 to(cur.x, G.x, G.y);
            float k = 0.0f;
            if (style == 1) k = fixedDt * smoothTime * (speed * speed * 20.0f + 2.0f);
            else if (style != 5 && style != 8) k = fixedDt * smoothTime;
            if (k > 0.0f) {
                pivot.setLocalPosition(slerpPosition(cur, to, k));
                // A transition the ball cut short left the camera turned part of
                // the way: it finishes the turn as it follows.
                if (const SceneObject* turnTo = target.get())
                    pivot.setRotation(glm::slerp(pivot.rotation(), turnTo->rotation(), platform::clamp01(k)));
            }
        }
    }

    if (DebugCamView) {
        if (const SceneObject* turnTo = target.get())
            pivot.setRotation(glm::slerp(pivot.rotation(), turnTo->rotation(), platform::clamp01(t)));
        reloadOffsets();
        if (LastCam == 3 || LastCam == 4 || style == 5 || style == 9)
            if (SceneObject* now = tmp_Target.get()) {
                const Vec3 cur = pivot.localPosition();
                const Vec2 G = goal(now->localPosition());
                pivot.setLocalPosition(slerpPosition(cur, Vec3(cur.x, G.x, G.y), fixedDt * 100.0f * 40.0f));
            }
    }
}

void CameraSmoothFollow::onLateUpdate() {
    if (b_PauseMode) return;
    if (Mode2DCam) lateUpdate2D();
    else lateUpdate3D();
}

}  // namespace cameras
