/*
 * Turns a recipe's text parameters into typed values and judges them at the end. The readers go
 * through has(), which records the key; a bad value is noted by fail() and the fallback is
 * returned, so a generator can carry on with a usable value. Call finish() after the last read,
 * because a key not asked for by then counts as unknown.
 */
#include "content/art/art_params.h"

#include "content/art/geometry/seeded.h"

#include <cmath>
#include <cstdio>

namespace sh::art {
namespace {

std::string shortNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace

bool ArtParams::has(const std::string& key) {
    asked_.insert(key);
    return recipe_.params.count(key) > 0;
}

void ArtParams::fail(const std::string& key, const std::string& expected) {
    // The first failure is kept and later ones are dropped. at() throws for an absent key, so
    // callers must have seen has() return true.
    if (!error_.empty()) return;
    error_ = "gen:" + recipe_.name + ": " + key + " must be " + expected + ", found \"" + recipe_.params.at(key) + "\"";
}

float ArtParams::number(const std::string& key, float fallback, float min, float max) {
    if (!has(key)) return fallback;
    // A value that reads as either fallback is not a number.
    float a = recipe_.number(key, -1e30f), b = recipe_.number(key, 1e30f);
    // NaN fails both comparisons, so the negated range test refuses it too. The bounds themselves
    // are allowed.
    if (a != b || !(a >= min && a <= max)) {
        fail(key, "a number " + shortNumber(min) + ".." + shortNumber(max));
        return fallback;
    }
    return a;
}

int ArtParams::whole(const std::string& key, int fallback, int min, int max) {
    if (!has(key)) return fallback;
    float a = recipe_.number(key, -1e30f), b = recipe_.number(key, 1e30f);
    // The floor test refuses 2.5, and the range test keeps the cast below within int.
    if (a != b || a != std::floor(a) || a < min || a > max) {
        fail(key, "a whole number " + std::to_string(min) + ".." + std::to_string(max));
        return fallback;
    }
    return static_cast<int>(a);
}

bool ArtParams::flag(const std::string& key) {
    if (!has(key)) return false;
    const std::string& v = recipe_.params.at(key);
    if (v == "1" || v == "true") return true;
    if (v != "0" && v != "false") fail(key, "1 or 0");
    return false;
}

std::string ArtParams::choice(const std::string& key, const std::string& fallback,
                              std::initializer_list<const char*> options) {
    if (!has(key)) return fallback;
    const std::string& v = recipe_.params.at(key);
    std::string list;
    for (const char* o : options) {
        if (v == o) return v;
        list += (list.empty() ? "" : ", ") + std::string(o);
    }
    fail(key, "one of " + list);
    return fallback;
}

unsigned ArtParams::seed() {
    // Recipes given the same seed number still differ through their names; an absent "seed" hashes
    // in 0.
    return hashName(recipe_.name) ^ hash32(static_cast<unsigned>(whole("seed", 0, 0, 1 << 30)));
}

bool ArtParams::finish(std::string& why) const {
    if (!error_.empty()) {
        why = error_;
        return false;
    }
    // A misspelt "widht" was never asked for, so it is caught here, with the asked keys in sorted
    // order as a hint.
    for (const auto& [key, value] : recipe_.params)
        if (!asked_.count(key)) {
            std::string known;
            for (const std::string& k : asked_) known += (known.empty() ? "" : ", ") + k;
            why = "gen:" + recipe_.name + ": unknown parameter \"" + key +
                  "\" (known: " + (known.empty() ? "none" : known) + ")";
            return false;
        }
    return true;
}

} // namespace sh::art
