/*
 * Decodes one frame's payload into plain bytes with an arithmetic decoder and a 4096-byte ring.
 * lzariDecodeFrame loads 17 code bits, then calls decodeChar and, for characters of 256 and up,
 * decodePosition. Both narrow the shared low, high and value registers, which renormalise widens
 * again bit by bit. The symbol model changes after each decoded symbol, so the steps must run in
 * exactly this order; the position table stays fixed. Errors set `failed`, which ends the
 * decoding.
 */
#include "net/lzari.hpp"

#include "net/wire_constants.hpp"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kRing = 4096;     // N
constexpr int kLookAhead = 60;  // F
constexpr int kThreshold = 2;
// Characters 0 to 255 are literal bytes; 256 to 313 stand for match lengths 3 to 60.
constexpr int kSymbols = 256 - kThreshold + kLookAhead;  // 314
constexpr std::uint32_t kQ1 = 1u << 15;
constexpr std::uint32_t kQ2 = 2 * kQ1;
constexpr std::uint32_t kQ3 = 3 * kQ1;
constexpr std::uint32_t kQ4 = 4 * kQ1;
// renormalise leaves high - low above 32768, so with a total of at most 32767 each symbol keeps a
// non-empty interval.
constexpr std::uint32_t kMaxCum = kQ1 - 1;

// The position model never changes; build it once.
struct PositionModel {
    std::uint32_t cum[kRing + 1];
    constexpr PositionModel() : cum() {
        cum[kRing] = 0;
        // Near positions weigh more: position 0 gets 10000 / 201 = 49, position 4095 gets 10000 /
        // 4296 = 2. The sums fall as the index rises, which searchPos relies on.
        for (int i = kRing; i >= 1; --i) cum[i - 1] = cum[i] + 10000 / (i + 200);
    }
};
constexpr PositionModel kPositions{};

struct Decoder {
    const unsigned char* in;
    int inPos;         // next code byte
    unsigned bitMask;  // bit of `inByte` read next
    unsigned inByte;
    bool failed;
    std::uint32_t low, high, value;
    int charToSym[kSymbols];
    int symToChar[kSymbols + 1];
    std::uint32_t symFreq[kSymbols + 1];
    std::uint32_t symCum[kSymbols + 1];
    unsigned char window[kRing];

    int getBit() {
        if (bitMask == 0) {
            // Past the limit zero bits are supplied, so renormalise can still finish before
            // `failed` is looked at.
            if (inPos >= kWireFrameCapacity) {
                failed = true;
                inByte = 0;
            } else {
                inByte = in[inPos];
            }
            ++inPos;
            bitMask = 0x80;
        }
        int bit = (inByte & bitMask) != 0;
        bitMask >>= 1;
        return bit;
    }

    void startModel() {
        // Symbols count from 1, so symCum[0] is the total, 314 in a fresh model.
        symCum[kSymbols] = 0;
        for (int sym = kSymbols; sym >= 1; --sym) {
            int ch = sym - 1;
            charToSym[ch] = sym;
            symToChar[sym] = ch;
            symFreq[sym] = 1;
            symCum[sym - 1] = symCum[sym] + symFreq[sym];
        }
        symFreq[0] = 0;  // sentinel: never equal to a real frequency
        symToChar[0] = 0;
    }

    void updateModel(int sym) {
        // Halving rounds up, so no frequency drops to 0 and their descending order holds.
        if (symCum[0] >= kMaxCum) {
            std::uint32_t c = 0;
            for (int i = kSymbols; i > 0; --i) {
                symCum[i] = c;
                c += (symFreq[i] = (symFreq[i] + 1) >> 1);
            }
            symCum[0] = c;
        }
        // Swaps with the first symbol of equal frequency, so the raised count keeps the table
        // sorted. In a fresh model character 65 moves from symbol 66 to symbol 1.
        int i = sym;
        while (symFreq[i] == symFreq[i - 1]) --i;
        if (i < sym) {
            int chI = symToChar[i];
            int chSym = symToChar[sym];
            symToChar[i] = chSym;
            symToChar[sym] = chI;
            charToSym[chI] = sym;
            charToSym[chSym] = i;
        }
        ++symFreq[i];
        while (--i >= 0) ++symCum[i];
    }

    // Finds the symbol with symCum[sym] <= x < symCum[sym - 1].
    int searchSym(std::uint32_t x) const {
        int i = 1, j = kSymbols;
        while (i < j) {
            int k = (i + j) / 2;
            if (symCum[k] > x)
                i = k + 1;
            else
                j = k;
        }
        return i;
    }

    static int searchPos(std::uint32_t x) {
        int i = 1, j = kRing;
        while (i < j) {
            int k = (i + j) / 2;
            if (kPositions.cum[k] > x)
                i = k + 1;
            else
                j = k;
        }
        return i - 1;
    }

    // Doubles the interval until it straddles kQ2 and is wide enough. For example, 40000..90000
    // lies within kQ1..kQ3, so it shifts to 7232..57232 and doubles to 14464..114464, where the
    // loop ends.
    void renormalise() {
        for (;;) {
            if (low >= kQ2) {
                value -= kQ2;
                low -= kQ2;
                high -= kQ2;
            } else if (low >= kQ1 && high <= kQ3) {
                value -= kQ1;
                low -= kQ1;
                high -= kQ1;
            } else if (high > kQ2) {
                break;
            }
            low += low;
            high += high;
            value = 2 * value + static_cast<std::uint32_t>(getBit());
        }
    }

    // Scaled target inside [0, total); false when the registers went out of
    // step, which only a stream from outside can cause.
    bool target(std::uint32_t total, std::uint32_t& x) {
        std::uint32_t range = high - low;
        if (high <= low || value < low || value >= high || total == 0) {
            failed = true;
            return false;
        }
        // value - low + 1 is at most range, so the result stays below total.
        std::uint64_t t = (static_cast<std::uint64_t>(value - low + 1) * total - 1) / range;
        x = static_cast<std::uint32_t>(t);
        return true;
    }

    bool decodeChar(int& ch) {
        std::uint32_t x;
        std::uint32_t range = high - low;
        if (!target(symCum[0], x)) return false;
        int sym = searchSym(x);
        std::uint32_t total = symCum[0];
        // Both bounds use the old low, so high comes first. At the start, value 65536 gives x =
        // 157 and symbol 157, and the interval becomes 65536..65953.
        high = low + static_cast<std::uint32_t>(static_cast<std::uint64_t>(range) * symCum[sym - 1] / total);
        low += static_cast<std::uint32_t>(static_cast<std::uint64_t>(range) * symCum[sym] / total);
        renormalise();
        // Read before updateModel, which may give this symbol another character.
        ch = symToChar[sym];
        updateModel(sym);
        return true;
    }

    bool decodePosition(int& position) {
        std::uint32_t x;
        std::uint32_t range = high - low;
        std::uint32_t total = kPositions.cum[0];
        if (!target(total, x)) return false;
        position = searchPos(x);
        high = low + static_cast<std::uint32_t>(static_cast<std::uint64_t>(range) * kPositions.cum[position] / total);
        low += static_cast<std::uint32_t>(static_cast<std::uint64_t>(range) * kPositions.cum[position + 1] / total);
        renormalise();
        return true;
    }
};

}  // namespace

bool lzariDecodeFrame(unsigned char* out, int outCapacity, const unsigned char* payload, int payloadLength,
                      int& outWritten, int& outDeclared) {
    outWritten = 0;
    outDeclared = 0;
    if (payloadLength < 2 || outCapacity <= 0 || out == nullptr || payload == nullptr) return false;
    std::memset(out, 0, static_cast<std::size_t>(outCapacity));
    const int declared = payload[0] | (payload[1] << 8);
    outDeclared = declared;
    if (declared == 0) return false;
    const int writeLimit = outCapacity < kWireFrameCapacity ? outCapacity : kWireFrameCapacity;

    Decoder d;
    d.in = payload;
    d.inPos = 2;
    d.bitMask = 0;
    d.inByte = 0;
    d.failed = false;
    d.low = 0;
    d.high = kQ4;
    d.value = 0;
    // 17 bits fill value to the width of the starting interval, 0 to 131072.
    for (int i = 0; i < 15 + 2; ++i) d.value = 2 * d.value + static_cast<std::uint32_t>(d.getBit());
    d.startModel();
    std::memset(d.window, ' ', kRing - kLookAhead);
    std::memset(d.window + (kRing - kLookAhead), 0, kLookAhead);

    int r = kRing - kLookAhead;
    int produced = 0;
    auto put = [&](unsigned char c) {
        if (produced < writeLimit)
            out[produced] = c;
        else
            d.failed = true;
        ++produced;
        d.window[r] = c;
        r = (r + 1) & (kRing - 1);
    };
    // Once a limit is crossed the frame has failed; decoding the rest would
    // change nothing but the time a hostile frame costs.
    while (produced < declared && !d.failed) {
        int c;
        if (!d.decodeChar(c)) break;
        if (c < 256) {
            put(static_cast<unsigned char>(c));
        } else {
            int position;
            if (!d.decodePosition(position)) break;
            // Position 0 is the byte written last.
            int from = (r - position - 1) & (kRing - 1);
            int length = c - 255 + kThreshold;
            // put stores into the ring as it goes, so a match may overlap itself: position 0 with
            // length 5 repeats the last byte five times. The declared length is tested only
            // between symbols, so a match is copied whole.
            for (int k = 0; k < length; ++k) put(d.window[(from + k) & (kRing - 1)]);
        }
    }
    outWritten = produced < writeLimit ? produced : writeLimit;
    return !d.failed && outWritten > 0;
}
