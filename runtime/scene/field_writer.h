#pragma once
// Writes a document's JSON values into reflected fields, by each field's TypeDesc. Every
// fault throws LoadError naming the file and the value's JSON pointer.
#include "platform/engine/reflection.h"
#include "runtime/scene/id_scope.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace sh {

// An asset field whose recipe is known but whose asset is built later, in the build's asset
// slices: generators may be slow, and a field written once keeps its address.
struct AssetJob {
    void* address;
    const TypeDesc* type;
    std::string recipe;
    std::string file;
    std::string pointer;
};

// The first component of exactly that registered type on `o` ("#Type" in references and
// overrides), or null.
Component* firstComponentOfType(GameObject& o, const TypeInfo& info);

class FieldWriter {
public:
    // "@id" references resolve in `ids`; asset fields are queued on `assets`.
    FieldWriter(const IdScope& ids, std::vector<AssetJob>& assets) : ids_(ids), assets_(assets) {}

    // `pointer` names `value` in the scope's file. It grows while nested values are written
    // and is back as it was on return.
    void write(void* at, const TypeDesc& type, const nlohmann::json& value, std::string& pointer);

private:
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const;
    void writeReference(void* at, const TypeDesc& type, const nlohmann::json& value, const std::string& pointer);
    void writeRecord(void* at, const TypeDesc& type, const nlohmann::json& value, std::string& pointer);
    void writeArray(void* at, const TypeDesc& type, const nlohmann::json& value, std::string& pointer);

    const IdScope& ids_;
    std::vector<AssetJob>& assets_;
};

} // namespace sh
