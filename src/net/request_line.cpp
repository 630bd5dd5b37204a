/*
 * Joins a code and its numbers into one line: "VG" with 3 and 4 becomes "VG3:4" plus CR LF.
 */
#include "net/request_line.hpp"

std::string requestLine(std::string_view code, std::initializer_list<int> args) {
    std::string line(code);
    bool first = true;
    for (int value : args) {
        if (!first) line.push_back(':');
        line += std::to_string(value);
        first = false;
    }
    line += "\r\n";
    return line;
}
