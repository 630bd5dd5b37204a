/*
 * Makes an editor label from a key: trailing underscores drop, inner ones become spaces, so
 * "match_" gives "Match".
 */
#include "ui/model/definition_fields.hpp"

std::string labelFromKey(std::string_view key) {
    std::string label(key);
    while (!label.empty() && label.back() == '_') label.pop_back();
    for (char& c : label)
        if (c == '_') c = ' ';
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label;
}
