#include "base/config_line.hpp"

#include "base/text_util.hpp"

std::vector<std::string> splitConfigLines(std::string_view contents) {
    if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < contents.size()) {
        std::size_t nl = contents.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.emplace_back(contents.substr(pos));
            break;
        }
        lines.emplace_back(contents.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return lines;
}

bool splitConfigLine(std::string_view rawLine, std::string& key, std::string& value) {
    std::string line(rawLine);
    trimInPlace(line);
    if (line.empty() || line[0] == '#') return false;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = line.substr(0, eq);
    trimInPlace(key);
    value = line.substr(eq + 1);
    return true;
}
