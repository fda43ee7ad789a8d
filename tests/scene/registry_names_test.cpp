// Scene files, UI bindings, delayed calls and named messages reach code through the names in
// the reflection registry, misspellings and all. The whole registry is kept in a checked-in
// file, so renaming a field or a method shows in review as a change to what data may say.
#include "platform/engine/reflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sh::testing {
namespace {

const std::filesystem::path registryFile = std::filesystem::path(SH_SOURCE_DIR) / "tests/fixtures/registry.txt";
constexpr const char* rewriteHint =
    "  SH_UPDATE_REGISTRY=1 build/debug/tests/sh_tests --gtest_filter='RegistryNames.*'\n";

std::string typeText(const TypeDesc& d) {
    switch (d.kind) {
    case FieldKind::Enum: {
        // Scene files may spell the values by name, so those names are data too.
        std::string out = "enum";
        for (const EnumEntry& e : d.enumEntries)
            out += (&e == d.enumEntries.data() ? " {" : ", ") + std::string(e.name);
        return d.enumEntries.empty() ? out : out + "}";
    }
    case FieldKind::ComponentRef:
    case FieldKind::Record:
        if (const TypeInfo* target = d.record ? d.record() : nullptr)
            return (d.kind == FieldKind::Record ? "record " : "ref ") + target->name;
        return d.name;
    case FieldKind::Array:
        return "array of " + typeText(*d.element);
    default:
        return d.name;
    }
}

// A method's parameter as the listing shows it: nothing between the brackets for none.
std::string paramText(ParamKind kind) { return kind == ParamKind::None ? "" : paramKindName(kind); }

// The types tests register for themselves live in sh::testing and are not the game's names.
bool registeredByTests(const TypeInfo& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && std::string_view(name.get()).starts_with("sh::testing::");
}

// One line per type, field and method, each naming its type first so lines sort into groups
// and a difference reads on its own:
//   CorridorLamp component
//   CorridorLamp field BrokenMesh: mesh
//   CorridorLamp method Crushing()
std::vector<std::string> registryLines() {
    std::vector<std::string> lines;
    for (const TypeInfo* type : TypeRegistry::all()) {
        if (registeredByTests(*type)) continue;
        lines.push_back(type->name + (type->isComponent ? " component" : " record"));
        for (const FieldInfo& f : type->fields)
            lines.push_back(type->name + " field " + f.name + ": " + typeText(*f.type));
        for (const MethodInfo& m : type->methods)
            lines.push_back(type->name + " method " + m.name + "(" + paramText(m.param) + ")");
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

struct Member {
    std::string owner, what, name, shape; // "CorridorLamp", "field", "BrokenMesh", ": mesh"
};

Member parse(const std::string& line) {
    Member m;
    std::istringstream in(line);
    in >> m.owner >> m.what;
    std::string rest;
    std::getline(in >> std::ws, rest);
    const std::size_t end = rest.find_first_of(":(");
    m.name = rest.substr(0, end);
    m.shape = end == std::string::npos ? "" : rest.substr(end);
    return m;
}

// What changed between the stored names and the built ones, in review terms: a member that
// went and one of the same type and kind that came on the same owner read as a rename.
std::string describeChanges(const std::vector<std::string>& stored, const std::vector<std::string>& built) {
    std::vector<std::string> removed, added;
    std::set_difference(stored.begin(), stored.end(), built.begin(), built.end(), std::back_inserter(removed));
    std::set_difference(built.begin(), built.end(), stored.begin(), stored.end(), std::back_inserter(added));
    std::string out;
    for (auto gone = removed.begin(); gone != removed.end();) {
        const Member g = parse(*gone);
        auto came = std::find_if(added.begin(), added.end(), [&](const std::string& line) {
            const Member a = parse(line);
            return a.owner == g.owner && a.what == g.what && a.shape == g.shape && !a.shape.empty();
        });
        if (came == added.end()) {
            ++gone;
            continue;
        }
        out += "  renamed: " + g.owner + " " + g.what + " " + g.name + " -> " + parse(*came).name + "\n";
        added.erase(came);
        gone = removed.erase(gone);
    }
    for (const std::string& line : removed) out += "  removed: " + line + "\n";
    for (const std::string& line : added) out += "  added:   " + line + "\n";
    return out;
}

TEST(RegistryNames, MatchTheCheckedInList) {
    const std::vector<std::string> built = registryLines();
    ASSERT_FALSE(built.empty());
    if (const char* update = std::getenv("SH_UPDATE_REGISTRY"); update && std::string(update) == "1") {
        std::ofstream out(registryFile);
        for (const std::string& line : built) out << line << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << registryFile;
        GTEST_SKIP() << "rewrote " << registryFile;
    }
    const std::vector<std::string> stored = readLines(registryFile);
    ASSERT_FALSE(stored.empty()) << "no names in " << registryFile << "; write it with\n" << rewriteHint;
    EXPECT_TRUE(stored == built)
        << "The registered types, fields and methods differ from tests/fixtures/registry.txt.\n"
           "Scene files, UI bindings, delayed calls and stored data spell these names, so a change\n"
           "breaks what already names the old one:\n"
        << describeChanges(stored, built)
        << "If the change is meant (and the data that used the old names is updated), rewrite the file with\n"
        << rewriteHint << "and commit it with the change.";
}

// The change report itself: a review reads these lines, so they must say the right thing.
TEST(RegistryNames, ReportRenamesRemovalsAndAdditions) {
    struct Case {
        std::vector<std::string> stored, built;
        std::string report;
    };
    const Case cases[] = {
        {{"Door component", "Door field speed: float"},
         {"Door component", "Door field sped: float"},
         "  renamed: Door field speed -> sped\n"},
        {{"Door component", "Door method Open()"},
         {"Door component", "Door method open()"},
         "  renamed: Door method Open -> open\n"},
        {{"Door component", "Door field speed: float"},
         {"Door component", "Door field speed: int"},
         "  removed: Door field speed: float\n  added:   Door field speed: int\n"},
        {{"Door component", "Door field speed: float"}, {"Door component"}, "  removed: Door field speed: float\n"},
        {{"Door component"}, {"Door component", "Lamp component"}, "  added:   Lamp component\n"},
        // A type renamed shows as one gone and one new: its members tell the reviewer the rest.
        {{"Door component", "Lamp component"},
         {"Door component", "Lump component"},
         "  removed: Lamp component\n  added:   Lump component\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(describeChanges(c.stored, c.built), c.report) << c.report;
}

} // namespace
} // namespace sh::testing
