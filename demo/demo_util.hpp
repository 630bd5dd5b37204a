#pragma once
// Small helpers shared by the demo data writers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavri::demo {

// Creates the parent folders and writes the file whole.
bool writeDemoFile(const std::filesystem::path& path, std::string_view contents, std::string& error);
bool writeDemoFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Little-endian appenders for binary tables.
void putU8(std::vector<std::uint8_t>& out, std::uint8_t v);
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v);
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v);
void putI32(std::vector<std::uint8_t>& out, std::int32_t v);

}  // namespace tavri::demo
