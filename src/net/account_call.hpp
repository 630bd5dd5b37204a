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

// Where the call goes and how long it may take.
struct KivaAccountService {
    std::string host;
    int port = kAccountServicePort;
    int timeoutMs = kAccountCallTimeoutMs;
};

// The host the settings name, on the usual port and time limit.
KivaAccountService configuredAccountService();

class HttpCancel;
// Asks the account service; returns the error text (empty on success). The
// password is sent, never logged. With `cancel`, another thread can cut the
// call short; a cancelled call fails without a log line, as the program is
// on its way out.
std::string fetchAccountCharacters(const std::string& accountName, const std::string& password, bool useSecondPath,
                                   std::vector<KivaAccountCharacter>& outCharacters,
                                   const KivaAccountService& service = configuredAccountService(),
                                   HttpCancel* cancel = nullptr);

const char* accountCharsPath(bool useSecondPath);
std::string urlEncode(const char* text, std::size_t length);
