/*
 * Puts demo files on disk and builds little-endian byte tables: the put functions append integers
 * to a byte vector, and the vector form of writeDemoFile views those bytes as a string and hands
 * them to the text form, which makes the folders and writes.
 */
#include "demo/demo_util.hpp"

#include "platform/atomic_file.hpp"

namespace tavri::demo {

bool writeDemoFile(const std::filesystem::path& path, std::string_view contents, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A folder that already exists leaves ec clear, so only a real failure stops here.
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return writeFileAtomic(path, contents, &error);
}

bool writeDemoFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    return writeDemoFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

void putU8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }
// The low byte goes first: 0x1234 is appended as 34 12.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// The cast keeps the bit pattern, so -2 is appended as FE FF FF FF.
void putI32(std::vector<std::uint8_t>& out, std::int32_t v) { putU32(out, static_cast<std::uint32_t>(v)); }

}  // namespace tavri::demo
