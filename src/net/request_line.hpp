#pragma once
// Builds a request line: the code, the first number directly after it, each
// further number after a ":", then CR LF.

#include <initializer_list>
#include <string>
#include <string_view>

std::string requestLine(std::string_view code, std::initializer_list<int> args);
