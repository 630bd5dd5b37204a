#pragma once
// The account web call: asks the account service for the characters of an
// account, each with the game server that holds it.

#include <cstddef>
#include <string>
#include <vector>

struct KivaAccountCharacter {
    std::string name;
    std::string host;
    std::string info;
    int port = 0;
};

struct KivaHttpFetchResult {
    std::string error;
    std::vector<KivaAccountCharacter> characters;
};

// How long the whole call may take before it counts as failed.
inline constexpr int kAccountCallTimeoutMs = 20000;
inline constexpr int kAccountServicePort = 80;

// Asks the configured account host; returns the error text (empty on
// success). The password is sent, never logged.
std::string fetchAccountCharacters(const std::string& accountName, const std::string& password, bool useSecondPath,
                                   std::vector<KivaAccountCharacter>& outCharacters);
// The same against a given host and time limit.
std::string fetchAccountCharactersAt(const std::string& host, int timeoutMs, const std::string& accountName,
                                     const std::string& password, bool useSecondPath,
                                     std::vector<KivaAccountCharacter>& outCharacters);

const char* accountCharsPath(bool useSecondPath);
std::string urlEncode(const char* text, std::size_t length);
