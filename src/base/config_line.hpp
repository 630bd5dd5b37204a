#pragma once
// The line syntax shared by the settings and language files.

#include <string>
#include <string_view>
#include <vector>

// Splits file contents into lines at line feeds, as a line-by-line text read
// would (no empty line after a final line feed). A UTF-8 byte order mark at
// the start is dropped, so a file saved by an editor that adds one keeps its
// first key.
std::vector<std::string> splitConfigLines(std::string_view contents);

// Judges one raw line: trimmed, skipped when empty or a "#" comment or
// without "="; otherwise the trimmed key and the value after the first "=".
// The value is left as it stands (settings); language files trim it too.
bool splitConfigLine(std::string_view rawLine, std::string& key, std::string& value);

// Text values can never add a line: a line feed is written as the two
// characters \n, a carriage return as \r and a backslash as \\. Reading
// turns those three back; any other backslash stays as it is.
std::string escapeUiText(std::string_view text);
std::string unescapeUiText(std::string_view text);

// One line of a language file, as every reader of those files takes it: the
// line trimmed; empty or "#" after trimming is a comment; without "=" it
// defines nothing; else the trimmed key and the trimmed, unescaped value.
bool readLangLine(std::string_view rawLine, std::string& key, std::string& value);
