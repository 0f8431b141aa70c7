// Reading JSON text that people write (scenes, templates, materials, input
// and animation files) strictly: a syntax error names its line and column,
// and a key given twice in one object is an error (the JSON library would
// silently keep the last one, and a doubled key in game data is always a
// mistake).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Parses `text` into `out`. Every problem is added to `errors` as
// "<file>: line L, column C: not valid JSON: <reason>" or
// "<file>: <JSON pointer>: duplicate key '<key>'"; false when there was one.
bool parseJsonText(const std::string& file, std::string_view text, nlohmann::json& out,
                   std::vector<std::string>& errors);

// Reads and parses a whole file the same way; "<label>: cannot open the file"
// when it cannot be read.
bool readJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::vector<std::string>& errors);

// The problems joined into one message with "; ".
std::string joinErrors(const std::vector<std::string>& errors);

}  // namespace platform
