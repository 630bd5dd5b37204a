#pragma once
// tavri_client_startup.log beside the executable: launch and login steps,
// so a player can send in what happened. Switched by log_startup_diag and
// switched off by itself after ten successful entries into the game.
// Passwords never go in here: writers pass redacted lines.

#include <filesystem>
#include <string_view>

inline constexpr const char* kStartupLogFileName = "tavri_client_startup.log";

void writeStartupLog(std::string_view message);  // any thread
void enableStartupLog(const std::filesystem::path& root);
void disableStartupLog(const std::filesystem::path& root);
void countSuccessfulEntry(const std::filesystem::path& root);

// Test hook: log to this file instead and write the header again on the next
// line (each test gets its own run).
void setStartupLogPathForTesting(const std::filesystem::path& path);
