// The score display: the score line, the ball line and the mission timer
// line, the table's indexed display texts, the one info slot that shows a
// short text on the score line for a while, and the attract alternation of
// best score and idle text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace table {

// Writes `text` on `label`; a table without the label skips it.
void showText(const platform::Ref<platform::Text>& label, const std::string& text);

class DisplayTexts {
public:
    platform::Ref<platform::Text> Gui_Txt_Score;      // score, or the info text
    platform::Ref<platform::Text> Gui_Txt_Info_Ball;  // ball number; empty during an info text
    platform::Ref<platform::Text> Gui_Txt_Timer;      // the missions' timer line
    std::vector<std::string> Txt_Game = std::vector<std::string>(17);  // the texts by role
    float tmp_Time = 0.0f;            // seconds the info text has shown
    float TimeBetweenTwoInfo = 0.0f;  // how long it stays
    bool b_Txt_Info = true;           // no info text is showing
    // Attract display: best score and idle text alternate.
    bool LCD_Wait_Start_Game = true;
    int count_LCD = 0;  // next attract text: 0 best score, 1 idle text

    // Table data is edited by hand: a short list reads as empty entries.
    const std::string& txt(size_t index) const;

    // The info slot: `inf` replaces any info text at once, for `seconds`.
    void showInfo(const std::string& inf, float seconds);
    void showTimer(const std::string& inf) { showText(Gui_Txt_Timer, inf); }
    void showScore(int score, int ballNumber);
    void showOnScoreLine(const std::string& text) { showText(Gui_Txt_Score, text); }
    void clearBallLine() { showText(Gui_Txt_Info_Ball, ""); }

    // True on the frame the info text's time is up; the slot is then free.
    bool infoTextExpired(float dt);
    // The next attract text, for 3 seconds.
    void showNextAttractText(int bestScore);
    // The end-of-ball bonus count and the total, each for `seconds`.
    void showBonusCount(int hits, int bonusBase, int multiplier, float seconds);
    void showTotalScore(int score, float seconds);
};

}  // namespace table
