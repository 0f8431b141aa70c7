// Every class the game registers, with its fields (name, type, default) and
// operations, against the committed listing tests/golden/class_registry.txt.
// Scene files, messages and buttons reach classes only by these names, so a
// renamed field, a changed default or a lost operation shows here.
//
// After an intended change, write the listing anew and review its diff:
//   PINBALL_UPDATE_GOLDEN=1 build/pinball_tests --gtest_filter='ClassListing.*'
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/class_registry.h"
#include "platform/component.h"
#include "support/files.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// PINBALL_FIXTURES_DIR must not end in a slash: parent_path() would then drop just the slash, and
// the listing would be looked for inside the fixtures folder. The same holds for kSources, which
// goes up twice.
const fs::path kGolden = fs::path(PINBALL_FIXTURES_DIR).parent_path() / "golden" / "class_registry.txt";
const fs::path kSources = fs::path(PINBALL_FIXTURES_DIR).parent_path().parent_path() / "src";

// The game's code lives in one namespace per folder of src/; test-only classes live elsewhere.
std::set<std::string> gameNamespaces() {
    // Direct subfolders of src/ are read, not deeper ones. A new folder there brings the classes
    // of the namespace with its name into the listing without any change here.
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(kSources))
        if (e.is_directory()) out.insert(e.path().filename().string());
    return out;
}

std::string outerNamespace(const Component& c) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free, not delete. On
    // failure it returns null and sets a status other than 0.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                std::free);
    // The status is tested first because a std::string must not be built from the null a failed
    // call returns; the raw type name stands in for it.
    const std::string full = status == 0 ? name.get() : typeid(c).name();
    // The first "::" ends the outermost name: a::b::C gives "a". A class outside any namespace
    // gives an empty string, which matches no folder.
    const size_t colons = full.find("::");
    return colons == std::string::npos ? std::string() : full.substr(0, colons);
}

// Scene-data style, with floats in their shortest float spelling (0.1, not 0.10000000149011612).
std::string value(const nlohmann::json& j) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        const float f = static_cast<float>(d);
        // JSON keeps a float as a double, so 0.1f arrives as 0.10000000149011612. If narrowing to
        // float and widening again loses nothing, the float spelling "0.1" says the same. A double
        // that does not survive the round trip, or a NaN, is left to dump().
        if (static_cast<double>(f) == d) {
            char buf[32];
            const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
            std::string s(buf, end);
            // A whole number such as 2 comes out of to_chars as "2"; ".0" keeps it apart from an
            // integer. 1e+20 has an "e" and inf an "n", so both stay as they are.
            if (s.find_first_of(".en") == std::string::npos) s += ".0";
            return s;
        }
        return j.dump();
    }
    if (j.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + value(j[i]);
        return s + "]";
    }
    if (j.is_object()) {
        std::string s = "{";
        bool first = true;
        // nlohmann::json keeps object keys sorted, so the text does not depend on the order in
        // which a field was written.
        for (const auto& [k, v] : j.items()) {
            s += (first ? "\"" : ", \"") + k + "\": " + value(v);
            first = false;
        }
        return s + "}";
    }
    return j.dump();
}

std::string listing() {
    const std::set<std::string> game = gameNamespaces();
    std::ostringstream out;
    for (const ClassInfo* info : ClassRegistry::instance().all()) {
        // One new instance serves two ends: its dynamic type gives the namespace, and its fields
        // hold the defaults, untouched by scene data.
        const std::unique_ptr<Component> fresh = info->create();
        if (!game.count(outerNamespace(*fresh))) continue;
        out << info->name() << (info->isBehaviour() ? " (behaviour)" : " (component)") << "\n";
        // Pointers are sorted instead of the registry's own entries, which stay const. Sorting by
        // name means that moving a registration line within a class changes nothing in the
        // listing.
        std::vector<const FieldInfo*> fields;
        for (const FieldInfo& f : info->fields()) fields.push_back(&f);
        std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->name < b->name; });
        for (const FieldInfo* f : fields) {
            out << "  field " << f->name << ": " << f->typeName;
            if (f->write) {
                nlohmann::json j;
                f->write(*fresh, j);
                out << " = " << value(j);
            } else {
                out << " (set through a property)";  // read only: no value to write back
            }
            out << "\n";
        }
        std::vector<const OpInfo*> ops;
        for (const OpInfo& o : info->ops()) ops.push_back(&o);
        std::sort(ops.begin(), ops.end(), [](auto* a, auto* b) { return a->name < b->name; });
        for (const OpInfo* o : ops)
            out << "  op " << o->name << "(" << (o->arg == ArgKind::None ? "" : argKindName(o->arg)) << ")"
                << (o->returnsRoutine ? " routine" : "") << "\n";
    }
    return out.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A line diff ("-" only in the golden file, "+" only now), each change under the class it is in.
std::string diff(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    // common[i][j] is the length of the longest common run of lines, gaps allowed, of want from i
    // and got from j. The extra row and column of zeros stand for an exhausted side, so the table
    // is filled from the end backwards.
    const size_t n = want.size(), m = got.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = want[i] == got[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    // heading is the class line last passed, shown the one already printed; comparing them prints
    // a class once for a group of changes. Class lines are told from field and op lines by the
    // missing two-space indent.
    std::string out, heading, shown;
    const auto note = [&](char sign, const std::string& line) {
        if (!line.starts_with("  ")) heading = line;
        if (heading != shown && line.starts_with("  ")) out += "@ " + heading + "\n";
        shown = heading;
        out += sign + line + "\n";
    };
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && want[i] == got[j]) {
            if (!want[i].starts_with("  ")) heading = want[i];
            ++i, ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            // A tie goes to the removal, so a changed default reads as the old line followed by
            // the new one. For want A, b, c and got A, c, dropping b keeps one common line and
            // skipping c keeps none, so b is printed with "-".
            note('-', want[i++]);
        } else {
            note('+', got[j++]);
        }
    }
    return out;
}

TEST(ClassListing, EveryClassWithItsFieldsDefaultsAndOperationsIsAsCommitted) {
    const std::string now = listing();
    // Checked before the update branch, so an empty registry cannot overwrite the committed
    // listing.
    ASSERT_FALSE(now.empty()) << "no class of the game found in the registry";
    if (const char* update = std::getenv("PINBALL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::create_directories(kGolden.parent_path());
        // Binary mode keeps the newlines as they are. The temporary stream closes at the end of
        // the statement.
        std::ofstream(kGolden, std::ios::binary) << now;
        GTEST_SKIP() << "wrote " << kGolden;
    }
    const std::string committed = testing_support::readFile(kGolden);
    ASSERT_FALSE(committed.empty()) << "cannot read " << kGolden;
    // Comparing inside EXPECT_TRUE keeps both full texts out of the failure message; the diff is
    // streamed, and computed, on failure alone.
    EXPECT_TRUE(now == committed) << "the registered classes differ from " << kGolden << ":\n"
                                  << diff(lines(committed), lines(now))
                                  << "after an intended change: PINBALL_UPDATE_GOLDEN=1 build/pinball_tests "
                                     "--gtest_filter='ClassListing.*', then review the file's diff";
}

}  // namespace
