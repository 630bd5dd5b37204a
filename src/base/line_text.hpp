#pragma once
// A text written into a line-based file can never add a line. Three callers
// keep three forms: the control characters dropped, the line breaks as
// blanks, or every control character as a blank.

#include <string>
#include <string_view>

std::string oneLine(std::string_view text);
std::string lineBreaksAsBlanks(std::string_view text);
std::string controlsAsBlanks(std::string_view text);
