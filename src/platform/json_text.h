// Reading JSON text that people write (scenes, templates, materials, fonts,
// input and animation files) strictly: a syntax error names its line and
// column, a key given twice in one object is an error (the JSON library would
// silently keep the last one, and a doubled key in game data is always a
// mistake), a number too large for any type names its place, and nesting
// deeper than kMaxJsonDepth is refused while parsing, before any reader
// walks it.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Objects and arrays inside one another; the first table needs 14.
constexpr int kMaxJsonDepth = 64;

// Parses `text` into `out`. Every problem is added to `errors` as
// "<file>: line L, column C: not valid JSON: <reason>",
// "<file>: <JSON pointer>: duplicate key '<key>'",
// "<file>: <JSON pointer>: number out of range: <text>" or
// "<file>: <JSON pointer>: nested deeper than 64 levels"; false when there was one.
bool parseJsonText(const std::string& file, std::string_view text, nlohmann::json& out,
                   std::vector<std::string>& errors);

// Reads (through readAssetFile) and parses a whole file the same way;
// "<label>: cannot open the file" (or why it is no readable file) when it cannot be read.
bool readJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::vector<std::string>& errors);

// Runs one file's reader; an exception it lets out becomes one message
// "<file>: cannot be read: <what>" instead of ending the program. False then.
bool guardFileReader(const std::string& file, std::vector<std::string>& errors, const std::function<void()>& read);

// The problems joined into one message with "; ".
std::string joinErrors(const std::vector<std::string>& errors);

}  // namespace platform
