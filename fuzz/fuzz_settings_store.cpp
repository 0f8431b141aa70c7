// The settings store opened on any bytes: a store, a damaged store or no store at
// all. Whatever it finds, it opens, reads, writes and never crashes.
#include "fuzz_support.h"
#include "platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeInput("settings.sqlite", data, size);
    {
        platform::SettingsStore store(path);
        for (const char* key : {"BestScore", "Coins", "SoundIs", "Table1_Lead", "Table1_Lock"}) {
            (void)store.getInt(key);
            (void)store.getString(key);
        }
        store.setInt("Coins", store.getInt("Coins") / 2 + 1);  // a stored value may be the int maximum
        store.setString("SoundIs", store.getString("SoundIs", "Enabled"));
    }
    fuzz::clearScratch();
    return 0;
}
