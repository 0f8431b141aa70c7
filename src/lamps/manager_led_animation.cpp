/*
 * Plays text patterns on a list of lamps, then returns the lamps to their game state.
 * Init_Obj_Led_Animation has to run before a pattern can light anything, because it fills
 * Led_Renderer. Play_New_Pattern resets the step clock and shows the first step; onUpdate then
 * moves Timer towards target, and count tells it which step comes next. After the last step
 * patternEnded restores the lamps by role and reports to the game manager, which may start another
 * pattern at once.
 */
#include "lamps/manager_led_animation.h"

#include "lamps/change_sprite_renderer.h"
#include "lamps/game_manager_link.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace lamps {

void Manager_Led_Animation::onStart() {
    if (!obj_Game_Manager) obj_Game_Manager = find("Manager_Game");
    if (platform::SceneObject* o = obj_Game_Manager.get()) gameManager = manager::find(*o);
    // Read once, so a later change of the global time scale does not alter the step length.
    TimeScale = time().timeScale;
}

void Manager_Led_Animation::Init_Obj_Led_Animation(std::vector<platform::ObjectRef> tmp_obj_Led) {
    // A list already present wins, so a second call with another list changes nothing here.
    if (obj_Led.empty()) obj_Led = std::move(tmp_obj_Led);
    Led_Renderer.clear();
    // Objects without a lamp keep a null entry, so that index i still matches character i of a
    // step.
    for (const platform::ObjectRef& o : obj_Led)
        Led_Renderer.emplace_back(o ? o->getComponent<ChangeSpriteRenderer>() : nullptr);

    if (list_Led_Pattern.empty()) list_Led_Pattern.emplace_back();
    std::vector<std::string>& steps = list_Led_Pattern.front().pattern;
    if (steps.empty()) {
        // A running light along the group, twice, then dark.
        const size_t n = obj_Led.size();
        // Three lamps give 100, 010, 001, the same three again and the closing 000: seven steps.
        for (size_t i = 0; i < 2 * n; ++i) {
            std::string step(n, '0');
            step[i % n] = '1';
            steps.push_back(std::move(step));
        }
        steps.emplace_back(n, '0');
    }
}

void Manager_Led_Animation::Play_New_Pattern(int num) {
    if (b_Pause) return;
    if (num < 0 || num >= HowManyAnimation()) return;
    // Undone by F_On_Blink_Switch in patternEnded. Replacing a playing pattern repeats this call
    // with no switch back in between.
    for (auto& lamp : Led_Renderer)
        if (lamp) lamp->F_Off_Blink_Switch();
    // The reset must come before Animation_Leds, which shows the step that count points to.
    count = 0;
    Timer = 0.0f;
    target = 0.0f;
    Led_Anim_isPlaying = false;
    Animation_Leds(num);
}

// Leaves count and the clock alone; onUpdate advances them. When count is past the last step the
// lamps stay as they are, but the pattern is still marked as playing.
void Manager_Led_Animation::Animation_Leds(int num) {
    if (num < 0 || num >= HowManyAnimation()) return;
    Led_Anim_isPlaying = false;
    isPlaying_Pattern = num;
    const std::vector<std::string>& steps = list_Led_Pattern[static_cast<size_t>(num)].pattern;
    if (count >= 0 && static_cast<size_t>(count) < steps.size()) {
        const std::string& step = steps[static_cast<size_t>(count)];
        // The length test comes first, so a step shorter than the group is never read past its
        // end. Characters beyond the last lamp are ignored.
        for (size_t i = 0; i < Led_Renderer.size(); ++i) setLamp(i, i < step.size() && step[i] == '1');
    }
    Led_Anim_isPlaying = true;
}

void Manager_Led_Animation::onUpdate() {
    if (!Led_Anim_isPlaying || b_Pause) return;
    // isPlaying_Pattern must be a valid index whenever Led_Anim_isPlaying is set; Animation_Leds
    // checks the number before it sets the flag.
    const int steps = static_cast<int>(list_Led_Pattern[static_cast<size_t>(isPlaying_Pattern)].pattern.size());
    // The clock stops at target, so a long frame advances one step at most and its surplus time is
    // dropped.
    Timer = platform::moveTowards(Timer, target, time().deltaTime);
    // Timer and target both start at 0, so the first update shows step 0 again and gives it a full
    // step time. With 0.1 seconds per step and a time scale of 1, step 1 follows at 0.1 and step 2
    // at 0.2.
    if (Timer == target && count < steps) {
        Animation_Leds(isPlaying_Pattern);
        ++count;
        target += timeBetweenTwoLight * TimeScale;
    }
    // The last step stays for one more step time.
    if (count == steps && Timer == target) ++count;
    // With three steps, count becomes 3 when the last one is shown and 4 one step time later,
    // which ends the pattern. An empty pattern goes from 0 to 1 and ends on its first update.
    if (count == steps + 1) patternEnded();
}

void Manager_Led_Animation::patternEnded() {
    count = 0;
    Timer = 0.0f;
    target = 0.0f;
    // Must be cleared before the report below, since TableLampSequences reads this flag to decide
    // whether the whole sequence is idle.
    Led_Anim_isPlaying = false;
    restoreByRole();
    for (auto& lamp : Led_Renderer)
        if (lamp) lamp->F_On_Blink_Switch();
    // Reported last: the report may start the next sequence on this group,
    // which the restore above must not undo.
    if (obj_Game_Manager && gameManager) gameManager->checkGlobalAnimationEnded();
}

void Manager_Led_Animation::restoreByRole() {
    // This role is set by default and tested first, so a scene has to clear it before another role
    // can take effect.
    if (b_Mission) {
        object().sendMessage("Init_Leds_State");
    } else if (b_extraBall_or_BallSaver) {
        // Without a game manager both lamps keep the look of the last step.
        if (!obj_Game_Manager || !gameManager) return;
        setLamp(0, gameManager->ExtraBall_State());
        setLamp(1, gameManager->Ball_Saver_State());
    } else if (b_Multiplier) {
        init_Multiplier_Leds();
    } else if (b_Leds_Grp) {
        for (size_t i = 0; i < Led_Renderer.size(); ++i) setLamp(i, false);
    } else if (b_Mission_Leds_Grp) {
        for (auto& lamp : Led_Renderer)
            if (lamp) lamp->Led_Mission_State() ? lamp->F_ChangeSprite_On() : lamp->F_ChangeSprite_Off();
    } else if (b_Mission_Leds_Mission_Part) {
        // A state of exactly 1 lights the lamp; other values darken it.
        for (auto& lamp : Led_Renderer)
            if (lamp) lamp->F_led_Part_InProgress_State() == 1 ? lamp->F_ChangeSprite_On() : lamp->F_ChangeSprite_Off();
    }
    // No role: the lamps keep the look of the last step.
}

void Manager_Led_Animation::init_Multiplier_Leds() {
    if (!obj_Game_Manager || !gameManager) return;
    const int m = gameManager->F_return_multiplier();
    // Integer division: x2 and x3 light one lamp, x4 two and x6 three.
    for (size_t i = 0; i < Led_Renderer.size(); ++i) setLamp(i, m >= 2 && static_cast<int>(i) < m / 2);
}

// Ignores missing lamps and indexes past the end, so the extra ball role can address lamps 0 and 1
// in a smaller group.
void Manager_Led_Animation::setLamp(size_t i, bool lit) {
    if (i >= Led_Renderer.size() || !Led_Renderer[i]) return;
    if (lit) Led_Renderer[i]->F_ChangeSprite_On();
    else Led_Renderer[i]->F_ChangeSprite_Off();
}

PLATFORM_REGISTER(Manager_Led_Animation) {
    b.field("obj_Game_Manager", &Manager_Led_Animation::obj_Game_Manager);
    manager::referenceField(b, "gameManager", &Manager_Led_Animation::gameManager);
    b.field("obj_Led", &Manager_Led_Animation::obj_Led);
    b.field("Led_Renderer", &Manager_Led_Animation::Led_Renderer);
    b.field("list_Led_Pattern", &Manager_Led_Animation::list_Led_Pattern);
    b.field("timeBetweenTwoLight", &Manager_Led_Animation::timeBetweenTwoLight);
    b.field("TimeScale", &Manager_Led_Animation::TimeScale);
    b.field("Led_Anim_isPlaying", &Manager_Led_Animation::Led_Anim_isPlaying);
    b.field("isPlaying_Pattern", &Manager_Led_Animation::isPlaying_Pattern);
    b.field("count", &Manager_Led_Animation::count);
    b.field("Timer", &Manager_Led_Animation::Timer);
    b.field("target", &Manager_Led_Animation::target);
    b.field("b_Pause", &Manager_Led_Animation::b_Pause);
    b.field("b_Mission", &Manager_Led_Animation::b_Mission);
    b.field("b_extraBall_or_BallSaver", &Manager_Led_Animation::b_extraBall_or_BallSaver);
    b.field("b_Multiplier", &Manager_Led_Animation::b_Multiplier);
    b.field("b_Leds_Grp", &Manager_Led_Animation::b_Leds_Grp);
    b.field("b_Mission_Leds_Grp", &Manager_Led_Animation::b_Mission_Leds_Grp);
    b.field("b_Mission_Leds_Mission_Part", &Manager_Led_Animation::b_Mission_Leds_Mission_Part);

    // Init_Obj_Led_Animation takes a list, which messages cannot carry: it is
    // called directly by the lamp list's owners.
    b.op("Play_New_Pattern", &Manager_Led_Animation::Play_New_Pattern);
    b.op("Animation_Leds", &Manager_Led_Animation::Animation_Leds);
    b.op("init_Multiplier_Leds", &Manager_Led_Animation::init_Multiplier_Leds);
    b.op("Pause_Anim", &Manager_Led_Animation::Pause_Anim);
    b.op("Start_Pause_Anim", &Manager_Led_Animation::Start_Pause_Anim);
    b.op("Stop_Pause_Anim", &Manager_Led_Animation::Stop_Pause_Anim);
    b.op("HowManyAnimation", &Manager_Led_Animation::HowManyAnimation);
}

}  // namespace lamps

namespace platform {

// A missing "pattern" key leaves the step list untouched. If that list is empty and belongs to
// pattern 0, Init_Obj_Led_Animation later fills in the running light.
void FieldCodec<lamps::List_Led_Pattern>::read(const nlohmann::json& j, lamps::List_Led_Pattern& out,
                                               LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected {\"pattern\": [steps]}");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadPathScope scope(ctx, "." + key);
        if (key == "pattern") FieldCodec<std::vector<std::string>>::read(value, out.pattern, ctx);
        else ctx.error("unknown key '" + key + "' of a lamp pattern");
    }
}

nlohmann::json FieldCodec<lamps::List_Led_Pattern>::write(const lamps::List_Led_Pattern& p) {
    // The doubled braces make this a JSON object with one key; a single pair would become a
    // two-element array.
    return {{"pattern", FieldCodec<std::vector<std::string>>::write(p.pattern)}};
}

}  // namespace platform
