/*
 * Compresses text with matches in a 4096-byte ring window and adaptive arithmetic coding, and puts
 * the length in front for a frame. For each position lzariEncodePayload looks for the longest
 * earlier match, has Encoder code either the byte or a length and a distance, then writes the
 * covered bytes into the window. The model changes after each coded symbol, so a decoder stays in
 * step only if it makes the same changes in the same order.
 */
#include "support/lzari_encoder.hpp"

#include <cstdint>
#include <vector>

namespace tavri::test {

namespace {

constexpr int kRing = 4096;
constexpr int kLookAhead = 60;
constexpr int kThreshold = 2;
// 256 - 2 + 60 = 314 codes: 0 to 255 are plain bytes, 256 to 313 are match lengths 3 to 60.
constexpr int kSymbols = 256 - kThreshold + kLookAhead;
constexpr std::uint32_t kQ1 = 1u << 15, kQ2 = 2 * kQ1, kQ3 = 3 * kQ1, kQ4 = 4 * kQ1;
// After narrow the interval is wider than kQ1, so with a total below kQ1 even a symbol of
// frequency 1 keeps a part of it.
constexpr std::uint32_t kMaxCum = kQ1 - 1;

struct Encoder {
    int charToSym[kSymbols];
    int symToChar[kSymbols + 1];
    std::uint32_t symFreq[kSymbols + 1];
    std::uint32_t symCum[kSymbols + 1];
    std::uint32_t positionCum[kRing + 1];
    std::uint32_t low = 0, high = kQ4;
    int shifts = 0;
    std::string out;
    unsigned bitBuffer = 0;
    unsigned bitMask = 0x80;

    Encoder() {
        // symCum[sym] sums the frequencies of the symbols behind sym, so the sums fall with the
        // index and symCum[0] is the total.
        symCum[kSymbols] = 0;
        for (int sym = kSymbols; sym >= 1; --sym) {
            charToSym[sym - 1] = sym;
            symToChar[sym] = sym - 1;
            symFreq[sym] = 1;
            symCum[sym - 1] = symCum[sym] + 1;
        }
        // Real symbols never drop below frequency 1, so this 0 stops the search in updateModel at
        // index 1.
        symFreq[0] = 0;
        symToChar[0] = 0;
        positionCum[kRing] = 0;
        // Near positions weigh more: 10000 / 201 = 49 for position 0, down to 10000 / 4296 = 2 for
        // position 4095. This table stays fixed.
        for (int i = kRing; i >= 1; --i) positionCum[i - 1] = positionCum[i] + 10000 / (i + 200);
    }

    void putBit(int bit) {
        if (bit) bitBuffer |= bitMask;
        if ((bitMask >>= 1) == 0) {
            out.push_back(static_cast<char>(bitBuffer));
            bitBuffer = 0;
            bitMask = 0x80;
        }
    }
    void flushBits() {
        if (bitMask != 0x80) out.push_back(static_cast<char>(bitBuffer));
    }
    void output(int bit) {
        putBit(bit);
        // Bits held back are the opposite of the one now decided: with two waiting, output(1)
        // writes 1, 0, 0.
        for (; shifts > 0; --shifts) putBit(!bit);
    }

    void updateModel(int sym) {
        // Halving rounds up, so 5 becomes 3 and 1 stays 1, and no symbol loses its share.
        if (symCum[0] >= kMaxCum) {
            std::uint32_t c = 0;
            for (int i = kSymbols; i > 0; --i) {
                symCum[i] = c;
                c += (symFreq[i] = (symFreq[i] + 1) >> 1);
            }
            symCum[0] = c;
        }
        // The symbol trades places with the first of its equals before it grows, which keeps the
        // frequencies in falling order.
        int i = sym;
        while (symFreq[i] == symFreq[i - 1]) --i;
        if (i < sym) {
            int chI = symToChar[i], chSym = symToChar[sym];
            symToChar[i] = chSym;
            symToChar[sym] = chI;
            charToSym[chI] = sym;
            charToSym[chSym] = i;
        }
        ++symFreq[i];
        while (--i >= 0) ++symCum[i];
    }

    void narrow(std::uint32_t cumHigh, std::uint32_t cumLow, std::uint32_t total) {
        const std::uint64_t range = high - low;
        // Both ends are measured from the old low, so high has to be set first.
        high = low + static_cast<std::uint32_t>(range * cumHigh / total);
        low += static_cast<std::uint32_t>(range * cumLow / total);
        for (;;) {
            if (high <= kQ2) {
                output(0);
            } else if (low >= kQ2) {
                output(1);
                low -= kQ2;
                high -= kQ2;
            } else if (low >= kQ1 && high <= kQ3) {
                // The interval lies in the middle half: the next bit is open, but the one after it
                // will be its opposite, so it is only counted.
                ++shifts;
                low -= kQ1;
                high -= kQ1;
            } else {
                break;
            }
            low += low;
            high += high;
        }
    }

    void encodeChar(int ch) {
        const int sym = charToSym[ch];
        narrow(symCum[sym - 1], symCum[sym], symCum[0]);
        updateModel(sym);
    }
    void encodePosition(int position) { narrow(positionCum[position], positionCum[position + 1], positionCum[0]); }
    void finish() {
        // Two more bits at least name a quarter that lies wholly inside the last interval: 01 when
        // low is under kQ1, else 10.
        ++shifts;
        output(low < kQ1 ? 0 : 1);
        flushBits();
    }
};

}  // namespace

std::string lzariEncodePayload(std::string_view plain) {
    std::string payload;
    const std::size_t n = plain.size() > 65535 ? 65535 : plain.size();
    payload.push_back(static_cast<char>(n & 0xFF));
    payload.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (n == 0) return payload;

    // The decoder's window, replayed byte by byte.
    std::vector<unsigned char> window(kRing, 0);
    // The 4036 bytes before the start are spaces, so leading spaces can match at once.
    for (int i = 0; i < kRing - kLookAhead; ++i) window[static_cast<std::size_t>(i)] = ' ';
    int r = kRing - kLookAhead;
    auto input = [&](std::size_t i) { return static_cast<unsigned char>(plain[i]); };

    Encoder enc;
    std::size_t pos = 0;
    while (pos < n) {
        const int maxLength = static_cast<int>(std::min<std::size_t>(kLookAhead, n - pos));
        int bestLength = 0;
        int bestDistance = 0;
        // Distance d copies from window index r - d; bytes it reaches that
        // this match has already written are the input itself.
        for (int d = 1; d <= kRing && bestLength < maxLength; ++d) {
            int length = 0;
            while (length < maxLength) {
                const unsigned char source = length >= d
                                                 ? input(pos + static_cast<std::size_t>(length - d))
                                                 : window[static_cast<std::size_t>((r - d + length) & (kRing - 1))];
                if (source != input(pos + static_cast<std::size_t>(length))) break;
                ++length;
            }
            // Only a longer match replaces the best, so among equals the nearest stays, whose
            // position never weighs less.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = d;
            }
        }
        int step;
        if (bestLength <= kThreshold) {
            enc.encodeChar(input(pos));
            step = 1;
        } else {
            // Length 3 becomes code 256, and distance 1 becomes position 0.
            enc.encodeChar(255 - kThreshold + bestLength);
            enc.encodePosition(bestDistance - 1);
            step = bestLength;
        }
        for (int k = 0; k < step; ++k) {
            window[static_cast<std::size_t>(r)] = input(pos + static_cast<std::size_t>(k));
            r = (r + 1) & (kRing - 1);
        }
        pos += static_cast<std::size_t>(step);
    }
    enc.finish();
    payload += enc.out;
    return payload;
}

std::string serverFrame(std::string_view payload) {
    std::string frame;
    // The length counts the payload alone, without these two bytes.
    frame.push_back(static_cast<char>(payload.size() & 0xFF));
    frame.push_back(static_cast<char>((payload.size() >> 8) & 0xFF));
    frame.append(payload);
    return frame;
}

std::string compressedServerFrame(std::string_view plain) { return serverFrame(lzariEncodePayload(plain)); }

}  // namespace tavri::test
