// Broken data files through the real program: one message naming the file and
// the place, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/program_run.h"

namespace {

using testing_support::fixturePath;
using testing_support::runProgram;

// The interface font is found beside the scene first; a broken one is logged
// with its place and the run goes on without labels.
TEST(BrokenDataRun, ABrokenInterfaceFontIsNamedAndTheGameGoesOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const auto r = runProgram("--scene-file " + fixturePath("broken_font/scene.json") + " --frames 3 --size 160x100");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("labels are not drawn: " + fixturePath("broken_font/fonts/ui_font.json") +
                         ": /lineHeight: expected an integer"),
              std::string::npos)
        << r.out;
}

// Numbers out of range and nesting too deep end a start-up with status 2 and
// the place, whichever file holds them.
TEST(BrokenDataRun, ASceneWithImpossibleNumbersIsRefusedAtStartUp) {
    const struct {
        const char* fixture;
        const char* message;
    } cases[] = {
        {"limits_number.json", "limits_number.json: /objects/0/position/1: number out of range: '1e400'"},
        {"limits_settings.json",
         "limits_settings.json: /objects/0/components/0/init_FixedTimestep: out of range: 1e-07 (expected 0.0005 to 0.1)"},
        {"limits_template.json", "limits_template_deep.json: /children/0/children/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto r = runProgram("--headless --frames 2 --scene-file " + fixturePath(c.fixture));
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

}  // namespace
