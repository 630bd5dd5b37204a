/*
 * Fetches the list of characters of an account with one HTTP GET and turns the text reply into
 * records. The names are percent-encoded into the query, the request runs with the service's host,
 * port and time limit, and the body is then told apart by its first characters. A body starting
 * with -OK is split at each # into groups of four fields, while other outcomes come back as an
 * error text. The output list is cleared first and filled only on success.
 */
#include "net/account_call.hpp"

#include "base/text_util.hpp"
#include "net/net_services.hpp"
#include "platform/code_pages.hpp"
#include "platform/http_client.hpp"
#include "platform/text_trim.hpp"

#include <charconv>
#include <climits>
#include <string_view>

namespace {

// No plus sign; a number past 32 bits counts as none.
int portNumber(std::string_view t) {
    // A field that can't be read gives 0, and the caller drops characters whose port isn't above
    // 0.
    t = trimmedView(t, kBlanks, {});
    long long value = 0;
    if (t.empty() || t.front() == '+' || !readLeadingInteger(t, value, nullptr, {}) || value < INT_MIN ||
        value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

const char* accountCharsPath(bool useSecondPath) { return useSecondPath ? "/getaccountchars2" : "/getaccountchars"; }

// Works on bytes, not letters, so a UTF-8 letter becomes several escapes. Letters, digits and - .
// _ ~ pass through; an ampersand, byte 0x26, becomes %26 and so can't start a new query field.
std::string urlEncode(const char* text, std::size_t length) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    if (text == nullptr) return out;
    // Three output bytes per input byte is the worst case, so the string never has to grow.
    out.reserve(length * 3);
    for (std::size_t i = 0; i < length; ++i) {
        // The byte must be unsigned: where char is signed, a byte such as 0xD0 would be negative
        // and the shift below would index before the digit table.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

KivaAccountService configuredAccountService() {
    KivaAccountService service;
    service.host = netAccountHost();
    return service;
}

std::string fetchAccountCharacters(const std::string& accountName, const std::string& password, bool useSecondPath,
                                   std::vector<KivaAccountCharacter>& outCharacters, const KivaAccountService& service,
                                   HttpCancel* cancel) {
    outCharacters.clear();
    const std::string path = accountCharsPath(useSecondPath);
    const std::string target = path + "?AccName=" + urlEncode(accountName.data(), accountName.size()) +
                               "&AccPassword=" + urlEncode(password.data(), password.size()) + "&new=ya";
    netLog("[http] getaccountchars begin api=" + path);

    HttpResponse response;
    const HttpGetResult got =
        httpGet(service.host, service.port, target, "TavriClientDemo/1.0", service.timeoutMs, response, cancel);
    // Tested before the result, so a cancelled call returns the plain failure text whatever the
    // request itself reported.
    if (cancel && cancel->cancelled()) return "HTTP request failed";
    switch (got) {
        case HttpGetResult::ConnectFailed:
        case HttpGetResult::Failed:
            netLog("[http] getaccountchars fail=send_or_recv");
            return "HTTP request failed";
        case HttpGetResult::Ok:
            break;
    }
    std::string_view body(response.body);
    if (response.status != 200) {
        netLog("[http] getaccountchars fail=http_status status=" + std::to_string(response.status) +
               " bodyLen=" + std::to_string(body.size()));
        return "HTTP error " + std::to_string(response.status);
    }
    body = trimmedView(body, {}, " \r\n");
    const std::string bodyLen = std::to_string(body.size());

    if (body.starts_with("-ERR")) {
        std::string_view message = body.substr(4);
        message = trimmedView(message, " :", {});
        netLog("[http] getaccountchars fail=server_err bodyLen=" + bodyLen);
        // The server's own message is converted from Windows-1251 to UTF-8; a bare -ERR gets a
        // fixed text instead.
        return message.empty() ? std::string("Server error") : cp1251ToUtf8(message.data(), message.size());
    }
    if (body.starts_with("-OK")) {
        std::vector<std::string_view> items;
        std::string_view rest = body.substr(3);
        // A closing # leaves nothing behind it, so it adds no empty item. "-OKAnn#h1#x#7000#"
        // gives the four items Ann, h1, x and 7000.
        while (!rest.empty()) {
            const std::size_t hash = rest.find('#');
            items.push_back(rest.substr(0, hash));
            if (hash == std::string_view::npos) break;
            rest.remove_prefix(hash + 1);
        }
        // Only full groups of four are read: with 6 items the first 4 make a character and the
        // last 2 are ignored.
        for (std::size_t i = 0; i + 4 <= items.size(); i += 4) {
            KivaAccountCharacter c;
            c.name.assign(items[i]);
            c.host.assign(items[i + 1]);
            c.info.assign(items[i + 2]);
            c.port = portNumber(items[i + 3]);
            // A record without a name, a host or a usable port is skipped, and the rest of the
            // list still counts.
            if (!c.name.empty() && !c.host.empty() && c.port > 0) outCharacters.push_back(std::move(c));
        }
        netLog("[http] getaccountchars ok status=200 chars=" + std::to_string(outCharacters.size()) +
               " bodyLen=" + bodyLen);
        return std::string();
    }
    netLog("[http] getaccountchars fail=unexpected_body bodyLen=" + bodyLen);
    return "Unexpected server response";
}
