// Short sound effects of the demo data root: 16-bit mono PCM tones, each a
// little different so they can be told apart.
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"

#include <cmath>

namespace {

std::vector<std::uint8_t> toneWav(double frequency, double seconds, double sweep) {
    using tavri::demo::putU16;
    using tavri::demo::putU32;
    const std::uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s at 22050 Hz gives 1102 samples.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first eight bytes: 36 more header bytes plus two per
    // sample, so 1102 samples give 2240.
    putU32(out, 36 + samples * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, rate);
    putU32(out, rate * 2);
    putU16(out, 2);
    putU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putU32(out, samples * 2);
    const double pi = 3.14159265358979323846;
    double phase = 0;
    for (std::uint32_t i = 0; i < samples; ++i) {
        double t = static_cast<double>(i) / rate;
        double f = frequency + sweep * t;
        // Phase is summed step by step because the pitch moves; sin(2 * pi * f * t) with a
        // changing f would sweep at the wrong rate. For swordhit.wav the pitch falls from 220 Hz
        // to about 148 Hz over 0.12 s.
        phase += 2 * pi * f / rate;
        // Dividing by the length makes every tone fade to exp(-4), about 0.018, so the peak of
        // 12000 ends near 220 and the cut is hardly heard.
        double envelope = std::exp(-4.0 * t / seconds);
        auto v = static_cast<std::int16_t>(std::lround(12000.0 * envelope * std::sin(phase)));
        putU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace

TAVRI_DEMO_WRITER(sounds) {
    struct Tone {
        const char* file;
        double frequency;
        double seconds;
        double sweep;
    };
    const Tone tones[] = {
        {"swordhit.wav", 220, 0.12, -600},   {"bow.wav", 660, 0.10, 800},       {"dieplayer.wav", 180, 0.40, -200},
        {"button.wav", 1000, 0.05, 0},       {"readspell.wav", 520, 0.25, 400}, {"restore.wav", 440, 0.30, 600},
        {"diemonster.wav", 150, 0.35, -150}, {"spell0.wav", 880, 0.15, -900},   {"spell1.wav", 600, 0.20, 300},
        {"spell2.wav", 330, 0.30, 500},      {"bogl.wav", 300, 0.18, 120},
    };
    for (const auto& t : tones)
        if (!tavri::demo::writeDemoFile(root / "sound" / t.file, toneWav(t.frequency, t.seconds, t.sweep), error))
            return false;
    return true;
}
