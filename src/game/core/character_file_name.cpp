/*
 * Filters a name byte by byte, so "Ana B!" gives "Ana_B"; different names can meet in one result,
 * as "a b" and "a_b" do.
 */
#include "game/core/character_file_name.hpp"

std::string sanitizeCharacterFileName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte would be negative and fail the 128 test below.
        const auto b = static_cast<unsigned char>(c);
        const bool alnum = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        if (alnum || b == '-' || b == '.' || b == '_' || b >= 128)
            out += c;
        else if (b == ' ')
            out += '_';
    }
    return out.empty() ? std::string("character") : out;
}
