// Compares 3-vectors component by component, within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/math.h"

namespace testing_support {

inline void expectNear(const platform::Vec3& got, const platform::Vec3& want, float tolerance = 1e-5f,
                       const std::string& what = {}) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what << " (x)";
    EXPECT_NEAR(got.y, want.y, tolerance) << what << " (y)";
    EXPECT_NEAR(got.z, want.z, tolerance) << what << " (z)";
}

}  // namespace testing_support
