// Particle preset files from any bytes: reading never fails hard, what was
// read and written reads back to the same text, and one burst or a prewarmed
// stream of the preset stays within an effect's particle cap.
#include "render/particle_preset.hpp"
#include "render/particle_system.hpp"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = readParticlePresetText(text, "fuzz.particle");
    if (!first) return 0;
    if (first->groups.size() > kMaxParticleGroups) std::abort();
    const std::string written = particlePresetText(*first);
    const auto second = readParticlePresetText(written, "fuzz.particle");
    if (!second || particlePresetText(*second) != written) std::abort();

    KivaParticleList particles;
    spawnParticleBurst(*first, particles);
    if (particles.size() > kMaxParticlesPerEffect) std::abort();
    KivaEmissionCredit credit;
    prewarmParticles(*first, particles, credit);
    if (particles.size() > kMaxParticlesPerEffect) std::abort();
    return 0;
}
