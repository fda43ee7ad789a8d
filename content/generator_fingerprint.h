#pragma once
// A number that changes with any change to the generators' sources, made by the build. It is
// the version of every art and sound recipe kept on disk: after an edit to a generator, what
// an older build made and kept is made again rather than shown in place of the new result.
namespace sh {

int generatorFingerprint(); // 0 .. 2^28 - 1

inline int generatorDiskVersion() { return 1 + generatorFingerprint(); }

} // namespace sh
