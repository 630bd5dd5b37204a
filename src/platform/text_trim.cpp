/*
 * Narrows a view from both ends without copying, so the result stays valid only as long as the
 * caller's characters do.
 */
#include "platform/text_trim.hpp"

std::string_view trimmedView(std::string_view text, std::string_view leading, std::string_view trailing) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && leading.find(text[begin]) != std::string_view::npos) ++begin;
    while (end > begin && trailing.find(text[end - 1]) != std::string_view::npos) --end;
    return text.substr(begin, end - begin);
}
