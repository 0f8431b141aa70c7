/*
 * Keeps the JSON pointer of the value being read, so that a reader's message can name its place.
 * Pushing a segment lengthens one string and notes its old length, and popping cuts it back.
 * readDataFile ties this to strict parsing: parser, reader and exception guard all add to one
 * list, which decides the result.
 */
#include "platform/load_context.h"

#include <nlohmann/json.hpp>

#include "platform/asset_store.h"
#include "platform/json_text.h"

namespace platform {

namespace {

// "[3]" -> "/3", ".key" / "/key" / "key" -> "/key" with '~' and '/' escaped.
std::string pointerSegment(const std::string& segment) {
    // What stands between the brackets is taken as it is, without escaping.
    if (segment.size() >= 2 && segment.front() == '[' && segment.back() == ']')
        return "/" + segment.substr(1, segment.size() - 2);
    // One leading mark is dropped; a later '/' belongs to the key, so "/a/b" becomes "/a~1b".
    const size_t from = !segment.empty() && (segment.front() == '.' || segment.front() == '/') ? 1 : 0;
    std::string out = "/";
    for (size_t i = from; i < segment.size(); ++i) {
        const char c = segment[i];
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace

// Adds the line and returns normally, so the reader goes on and can report more.
void FileLoadContext::error(std::string_view message) {
    errors_.push_back(file_ + ": " + (path_.empty() ? std::string("/") : path_) + ": " + std::string(message));
}

void FileLoadContext::pushPath(std::string segment) {
    // From "/a" a push of "[3]" notes length 2 and gives "/a/3"; the pop resizes to 2 again.
    marks_.push_back(path_.size());
    path_ += pointerSegment(segment);
}

// Needs a matching push before it, as marks_ must not be empty.
void FileLoadContext::popPath() {
    path_.resize(marks_.back());
    marks_.pop_back();
}

// `assign` is not called, so the reader's target keeps its value.
void FileLoadContext::resolveObject(const nlohmann::json&, std::function<std::string(SceneObject*)>) {
    error("only scene files refer to scene objects");
}

// Drops the marks, which are lengths of the old path. Do not call it inside an open LoadPathScope,
// whose pop would find no mark.
void FileLoadContext::setPath(std::string path) {
    path_ = std::move(path);
    marks_.clear();
}

bool readDataFile(AssetStore& assets, const std::string& path, std::string& error,
                  const std::function<void(const nlohmann::json&, FileLoadContext&)>& read) {
    const std::string file = assets.resolve(path).string();
    nlohmann::json j;
    std::vector<std::string> problems;
    // A document with any parse problem, duplicate keys included, is not shown to `read`.
    if (readJsonFile(file, file, j, problems))
        guardFileReader(file, problems, [&] {
            FileLoadContext ctx(assets, file, problems);
            read(j, ctx);
        });
    // The list is tested, not the guard's result, because `read` can report problems and still
    // return normally. `error` is written just on failure.
    if (problems.empty()) return true;
    error = joinErrors(problems);
    return false;
}

}  // namespace platform
