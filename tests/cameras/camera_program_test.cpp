// The camera through the program: a scripted headless run of the first table
// whose camera_view events show the change-camera guard, the plunger view
// holding the player's choice until the launch, and a turn to portrait.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

TEST(CameraProgram, AScriptedRunPrintsEachViewChange) {
    const auto script = std::filesystem::temp_directory_path() / ("camera-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        out << "0.5 key tap return\n"   // start: a ball is served onto the plunger
               "1.0 key tap c\n"        // view 2
               "1.2 key tap c\n"        // within half a second: nothing
               "3.0 key tap c\n"        // view 3 chosen while the plunger view holds
               "3.2 key down return\n"
               "4.2 key up return\n"    // the launch brings the chosen view
               "5.0 screen 720 1280\n"; // turned upright: the view again, in portrait
    }
    const auto r = testing_support::runProgram("--headless --scene 1 --seconds 6 --events --script " + script.string(),
                                               false);
    std::filesystem::remove(script);
    ASSERT_EQ(r.status, 0) << r.out;
    struct Seen {
        int view;
        bool portrait;
        double t;
    };
    std::vector<Seen> seen;
    for (const auto& e : r.events)
        if (e.value("event", "") == "camera_view") seen.push_back({e["view"], e["portrait"], e["t"]});
    const std::vector<std::pair<int, bool>> expected = {{1, false}, {2, false}, {5, false}, {3, false}, {3, true}};
    ASSERT_EQ(seen.size(), expected.size()) << r.out;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].view, expected[i].first) << i;
        EXPECT_EQ(seen[i].portrait, expected[i].second) << i;
    }
    EXPECT_NEAR(seen[1].t, 1.0, 0.02);
    EXPECT_LT(seen[2].t, 3.0) << "the plunger view before the third press";
    EXPECT_GT(seen[3].t, 4.1) << "view 3 only at the launch";
    EXPECT_NEAR(seen[4].t, 5.0, 0.02);
}

}  // namespace
