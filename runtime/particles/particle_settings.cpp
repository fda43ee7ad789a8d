// Names and fields of the particle settings, as scene files spell them.
#include "platform/media/particles.h"

#include <array>

namespace sh {

// The parameter has no name and is never read: its pointer type alone selects the overload, so no
// object of the enum is needed to ask for its names.
std::span<const EnumEntry> enumEntries(ParticleShape*) {
    // Must be static, because the returned span only points at the array and would dangle if it
    // were a local. The size is written out: a new shape needs both an entry and a higher count,
    // and too many entries for the count do not compile.
    static constexpr std::array<EnumEntry, 4> names{{{"Point", int(ParticleShape::Point)},
                                                     {"Sphere", int(ParticleShape::Sphere)},
                                                     {"Cone", int(ParticleShape::Cone)},
                                                     {"Box", int(ParticleShape::Box)}}};
    return names;
}
// The same pattern as for the shapes. Each string is the spelling in scene files, so changing one
// breaks files that use it, while the C++ enumerator can be renamed freely.
std::span<const EnumEntry> enumEntries(SimulationSpace*) {
    static constexpr std::array<EnumEntry, 2> names{
        {{"Local", int(SimulationSpace::Local)}, {"World", int(SimulationSpace::World)}}};
    return names;
}
// The sparks preset is the one that picks StretchedBillboard, together with a length scale of 4.
std::span<const EnumEntry> enumEntries(ParticleRenderMode*) {
    static constexpr std::array<EnumEntry, 2> names{
        {{"Billboard", int(ParticleRenderMode::Billboard)},
         {"StretchedBillboard", int(ParticleRenderMode::StretchedBillboard)}}};
    return names;
}
// Sparks, fire and the muzzle flash choose Additive; the other presets leave the blend at its
// default.
std::span<const EnumEntry> enumEntries(ParticleBlend*) {
    static constexpr std::array<EnumEntry, 2> names{
        {{"Alpha", int(ParticleBlend::Alpha)}, {"Additive", int(ParticleBlend::Additive)}}};
    return names;
}

// The strings are the names in the data and the member pointers say where each value lives, so a
// member can be renamed in C++ as long as its string stays.
void FloatRange::reflect(Reflection<FloatRange>& r) { r.field("min", &FloatRange::min).field("max", &FloatRange::max); }
SH_REFLECT(FloatRange);

void ColorRange::reflect(Reflection<ColorRange>& r) { r.field("min", &ColorRange::min).field("max", &ColorRange::max); }
SH_REFLECT(ColorRange);

// The presets write these keys in the same order, position then colour: {0.15f, {1, 1, 1, 1}} is
// full white at 15% of the particle's life.
void GradientKey::reflect(Reflection<GradientKey>& r) {
    r.field("t", &GradientKey::t).field("color", &GradientKey::color);
}
SH_REFLECT(GradientKey);

void SizeKey::reflect(Reflection<SizeKey>& r) { r.field("t", &SizeKey::t).field("size", &SizeKey::size); }
SH_REFLECT(SizeKey);

// In a preset, {0, 24} is therefore 24 particles at time 0.
void ParticleBurst::reflect(Reflection<ParticleBurst>& r) {
    r.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
}
SH_REFLECT(ParticleBurst);

// Every setting that the presets assign has an entry here, and a setting added to the base struct
// needs its own line to be reflected. The methods are exposed with capital letters, "Play" for
// play, while the fields keep their C++ spelling.
void ParticleSystem::reflect(Reflection<ParticleSystem>& r) {
    // The settings live in a base struct; naming the field type lets the member pointers
    // convert to this class's.
    r.field<float>("duration", &ParticleSystem::duration)
        .field<bool>("looping", &ParticleSystem::looping)
        .field<bool>("playOnAwake", &ParticleSystem::playOnAwake)
        .field<FloatRange>("startLifetime", &ParticleSystem::startLifetime)
        .field<FloatRange>("startSpeed", &ParticleSystem::startSpeed)
        .field<FloatRange>("startSize", &ParticleSystem::startSize)
        .field<FloatRange>("startRotation", &ParticleSystem::startRotation)
        .field<FloatRange>("angularVelocity", &ParticleSystem::angularVelocity)
        .field<ColorRange>("startColor", &ParticleSystem::startColor)
        .field<float>("gravityModifier", &ParticleSystem::gravityModifier)
        .field<float>("damping", &ParticleSystem::damping)
        .field<SimulationSpace>("simulationSpace", &ParticleSystem::simulationSpace)
        .field<int>("maxParticles", &ParticleSystem::maxParticles)
        .field<int>("seed", &ParticleSystem::seed)
        .field<bool>("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field<float>("rateOverTime", &ParticleSystem::rateOverTime)
        .field<std::vector<ParticleBurst>>("bursts", &ParticleSystem::bursts)
        .field<ParticleShape>("shape", &ParticleSystem::shape)
        .field<float>("radius", &ParticleSystem::radius)
        .field<float>("angle", &ParticleSystem::angle)
        .field<Vector3>("boxSize", &ParticleSystem::boxSize)
        .field<bool>("emitFromShell", &ParticleSystem::emitFromShell)
        .field<std::vector<GradientKey>>("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field<std::vector<SizeKey>>("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field<ParticleRenderMode>("renderMode", &ParticleSystem::renderMode)
        .field<ParticleBlend>("blend", &ParticleSystem::blend)
        .field<float>("lengthScale", &ParticleSystem::lengthScale)
        .field<Asset<Texture>>("texture", &ParticleSystem::texture)
        .field<Asset<Material>>("material", &ParticleSystem::material)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop)
        .method("Clear", &ParticleSystem::clear)
        .method("Emit", &ParticleSystem::emit);
}
SH_REFLECT(ParticleSystem);

} // namespace sh
