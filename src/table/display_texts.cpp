/*
 * Writes the score, ball and timer lines and times one temporary text on the score line. showInfo
 * starts the countdown, and infoTextExpired advances it and reports its end once, leaving the
 * caller to decide what the line shows next.
 */
#include "table/display_texts.h"

#include "platform/math.h"
#include "platform/ui/text.h"

namespace table {

void showText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

const std::string& DisplayTexts::txt(size_t index) const {
    static const std::string empty;
    return index < Txt_Game.size() ? Txt_Game[index] : empty;
}

void DisplayTexts::showInfo(const std::string& inf, float seconds) {
    showText(Gui_Txt_Score, inf);
    showText(Gui_Txt_Info_Ball, "");
    tmp_Time = 0.0f;
    TimeBetweenTwoInfo = seconds;
    b_Txt_Info = false;
}

void DisplayTexts::showScore(int score, int ballNumber) {
    showText(Gui_Txt_Score, txt(2) + std::to_string(score));
    showText(Gui_Txt_Info_Ball, txt(3) + std::to_string(ballNumber));
}

bool DisplayTexts::infoTextExpired(float dt) {
    if (b_Txt_Info) return false;
    tmp_Time = platform::moveTowards(tmp_Time, TimeBetweenTwoInfo, dt);
    // The exact comparison needs moveTowards to land on the target and not pass it. A text of 0
    // seconds expires on the next call, since tmp_Time already equals the limit.
    if (tmp_Time != TimeBetweenTwoInfo) return false;
    b_Txt_Info = true;
    tmp_Time = 0.0f;
    return true;
}

void DisplayTexts::showNextAttractText(int bestScore) {
    if (count_LCD == 0) showInfo(txt(16) + "\n" + std::to_string(bestScore), 3.0f);
    else showInfo(txt(4), 3.0f);
    count_LCD = (count_LCD + 1) % 2;
}

void DisplayTexts::showBonusCount(int hits, int bonusBase, int multiplier, float seconds) {
    showInfo(txt(5) + "\n" + std::to_string(hits) + txt(6) + std::to_string(bonusBase) + " x \n" +
                 std::to_string(multiplier) + txt(7),
             seconds);
}

void DisplayTexts::showTotalScore(int score, float seconds) { showInfo(txt(8) + "\n" + std::to_string(score), seconds); }

}  // namespace table
