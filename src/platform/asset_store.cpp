/*
 * Reads a whole file into a string or a byte vector; both overloads run one template, so they
 * share the same checks. Type and size are tested before the file is opened, and each failure
 * returns a short reason without the path, which a caller can put in front.
 */
#include "platform/asset_store.h"

#include <fstream>
#include <system_error>

namespace platform {

namespace {

template <class Bytes>
bool readWhole(const std::filesystem::path& file, Bytes& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = "cannot open the file";
        return false;
    }
    if (fs::is_directory(status)) {
        error = "names a folder, not a file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = "not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot open the file";
        return false;
    }
    // Tested before the resize below, so an oversized file costs no memory. A file of exactly the
    // limit passes.
    if (size > kMaxAssetFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxAssetFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Catches a file that shrank after its size was taken. An empty file passes, with 0 bytes
    // asked for and 0 read.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        error = "cannot read the whole file";
        return false;
    }
    return true;
}

}  // namespace

bool readAssetFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    return readWhole(file, bytes, error);
}

bool readAssetFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
    return readWhole(file, bytes, error);
}

}  // namespace platform
