#include "platform/settings_store.h"

#include <map>

namespace platform {

// Placeholder kept in memory until the SQLite store lands.
struct SettingsStore::Impl {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
};

SettingsStore::SettingsStore(const std::filesystem::path& path) : path_(path), impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() = default;

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = impl_->ints.find(key);
    return it == impl_->ints.end() ? defaultValue : it->second;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->strings.find(key);
    return it == impl_->strings.end() ? std::string(defaultValue) : it->second;
}

bool SettingsStore::hasKey(std::string_view key) const {
    return impl_->ints.find(key) != impl_->ints.end() || impl_->strings.find(key) != impl_->strings.end();
}

void SettingsStore::setInt(std::string_view key, int value) { impl_->ints[std::string(key)] = value; }
void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->strings[std::string(key)] = std::string(value);
}
void SettingsStore::deleteKey(std::string_view key) {
    if (auto it = impl_->ints.find(key); it != impl_->ints.end()) impl_->ints.erase(it);
    if (auto it = impl_->strings.find(key); it != impl_->strings.end()) impl_->strings.erase(it);
}
void SettingsStore::deleteAll() {
    impl_->ints.clear();
    impl_->strings.clear();
}
void SettingsStore::save() {}

}  // namespace platform
