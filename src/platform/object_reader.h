// Reading one JSON object of a data file (animation, font, ...) key by key
// through the field codecs, so every value gets the codecs' checks and every
// problem its place:
//
//   ObjectReader r(j, ctx, {"name", "speed"});
//   if (!r.ok()) return;                       // not an object, or an unknown key
//   r.read("name", state.name, ObjectReader::kRequired);
//   r.read("speed", state.speed, FieldRange{0, 100});
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/field_codec.h"
#include "platform/load_context.h"

namespace platform {

class ObjectReader {
public:
    static constexpr bool kRequired = true;

    // Reports `j` not being an object ("expected an object") and every key not in `keys`.
    ObjectReader(const nlohmann::json& j, LoadContext& ctx, std::initializer_list<const char*> keys);

    // An object with only known keys.
    bool ok() const { return ok_; }
    bool has(const char* key) const { return ok_ && j_.contains(key); }
    const nlohmann::json* find(const char* key) const;

    // Reads `key` into `out` when it is there (missing "key" when required);
    // false when it was there but wrong, or required and absent.
    template <class T>
    bool read(const char* key, T& out, bool required = false, std::optional<FieldRange> range = std::nullopt) {
        const nlohmann::json* v = find(key);
        if (!v) {
            if (required && ok_) ctx_.error(std::string("missing \"") + key + "\"");
            return !required;
        }
        LoadPathScope scope(ctx_, key);
        return readValue(*v, out, ctx_, range);
    }
    template <class T>
    bool read(const char* key, T& out, FieldRange range) {
        return read(key, out, false, range);
    }

    // One value through its codec (and range); false when it reported a problem.
    template <class T>
    static bool readValue(const nlohmann::json& v, T& out, LoadContext& ctx, std::optional<FieldRange> range = {}) {
        CountingContext counting(ctx);
        T value = out;
        FieldCodec<T>::read(v, value, counting);
        if constexpr (kHasRange<T>)
            if (range && !counting.failed) checkFieldRange(value, *range, counting);
        if (counting.failed) return false;
        out = std::move(value);
        return true;
    }

private:
    // Passes everything on and notes whether a problem was reported.
    class CountingContext final : public LoadContext {
    public:
        explicit CountingContext(LoadContext& inner) : inner_(inner) {}
        void error(std::string_view message) override {
            failed = true;
            inner_.error(message);
        }
        void pushPath(std::string segment) override { inner_.pushPath(std::move(segment)); }
        void popPath() override { inner_.popPath(); }
        void resolveObject(const nlohmann::json& ref, std::function<std::string(SceneObject*)> assign) override {
            inner_.resolveObject(ref, std::move(assign));
        }
        AssetStore& assets() override { return inner_.assets(); }
        bool failed = false;

    private:
        LoadContext& inner_;
    };

    const nlohmann::json& j_;
    LoadContext& ctx_;
    bool ok_ = true;
};

}  // namespace platform
