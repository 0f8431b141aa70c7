/*
 * Holds the parts of field reading that need no template: checks for floats, asset paths and
 * colours, the out-of-range message and short type names. Bad input is reported through the
 * LoadContext instead of being thrown, so the caller goes on after an error.
 */
#include "platform/field_codec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

// "platform::EventProbe" becomes "EventProbe". If demangling fails the raw name is used. The
// demangled buffer is allocated with malloc, hence free, which accepts null.
std::string detail::shortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool detail::readFloat(const nlohmann::json& j, float& out, LoadContext& ctx, const char* expected) {
    if (!j.is_number()) {
        ctx.error(std::string("expected ") + expected);
        return false;
    }
    const double v = j.get<double>();
    // Tested as a double before narrowing, so a refused number leaves out unchanged.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        ctx.error("number out of range for a float");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool detail::isAssetPath(const nlohmann::json& j, LoadContext& ctx, const char* expected) {
    if (!j.is_string()) {
        ctx.error(std::string("expected ") + expected);
        return false;
    }
    if (j.get_ref<const std::string&>().empty()) {
        ctx.error("an empty asset path names no file (null for none)");
        return false;
    }
    return true;
}

void detail::reportOutOfRange(double v, const FieldRange& range, LoadContext& ctx) {
    auto text = [](double x) {
        // 32 bytes are enough: a whole number below 1e15 has at most 15 digits and a sign, and %g
        // is shorter still.
        char buf[32];
        // Whole numbers in full (2147483647, not 2.14748e+09).
        if (std::floor(x) == x && std::fabs(x) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", x);
        else std::snprintf(buf, sizeof buf, "%g", x);
        return std::string(buf);
    };
    ctx.error("out of range: " + text(v) + " (expected " + text(range.min) + " to " + text(range.max) + ")");
}

void FieldCodec<Vec4>::read(const nlohmann::json& j, Vec4& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Alpha starts at 255, so "#RRGGBB" is opaque.
        unsigned v[4] = {0, 0, 0, 255};
        bool ok = shapeOk;
        // Every digit is checked first because stoul throws on text it cannot parse and would
        // accept a sign or a space. The cast matters: isxdigit is undefined for negative chars.
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!ok) {
            ctx.error("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
            return;
        }
        // Runs three times for 7 characters and four times for 9; "#FF8000" gives 255, 128, 0 and
        // the default alpha.
        for (size_t c = 0; c * 2 + 1 < s.size(); ++c) v[c] = static_cast<unsigned>(std::stoul(s.substr(1 + c * 2, 2), nullptr, 16));
        out = Vec4(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
        return;
    }
    if (j.is_array() && j.size() == 3) {
        Vec3 rgb(1.0f);
        detail::readFloats<3>(j, rgb, ctx, "[r, g, b] or [r, g, b, a]");
        out = Vec4(rgb, 1.0f);
        return;
    }
    // Arrays of other lengths, objects and null also end up here, and readFloats reports them.
    detail::readFloats<4>(j, out, ctx, "a colour \"#RRGGBBAA\" or [r, g, b, a]");
}

}  // namespace platform
