/*
 * Turns parsed JSON into values stored at raw addresses, choosing the conversion by the kind in a
 * TypeDesc. write() converts plain values itself and passes references, records and arrays to
 * helpers; the record and array helpers call write() again for what they contain. One pointer
 * string is shared by the whole descent: a level appends its key or index and cuts it off
 * afterwards, so a failure names the exact value. References resolve at once, so the scope must
 * already hold the ids they name, while asset recipes are only queued. A failure throws midway and
 * leaves the fields written before it changed.
 */
#include "runtime/scene/field_writer.h"

#include "runtime/scene/load_error.h"
#include "runtime/scene/scene_document.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace sh {
namespace {

using json = nlohmann::json;

// The string itself when short, for messages quoting what was found.
std::string quoted(const std::string& s) { return "\"" + (s.size() <= 60 ? s : s.substr(0, 57) + "...") + "\""; }

// Gives -1 for anything but a hex digit, so the result has to be tested before it is used as a
// number.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name scene files use for a reference field's target type.
std::string targetName(const TypeDesc& type) {
    // The record description is reached through a function that may be unset or yield null; the
    // TypeDesc's own name then stands in.
    if (type.record)
        if (const TypeInfo* info = type.record()) return info->name;
    return type.name;
}

// Transform is tested first because the GameObject constructor creates it without setting a
// registered type, so type() cannot be relied on to name it.
std::string componentTypeName(const Component& c) {
    if (dynamic_cast<const Transform*>(&c)) return "Transform";
    return c.type() ? c.type()->name : std::string("component of an unregistered type");
}

} // namespace

Component* firstComponentOfType(GameObject& o, const TypeInfo& info) {
    // A Transform is never attached through the registry, so it is matched by its C++ type.
    if (info.type == std::type_index(typeid(Transform))) return &o.transform();
    // Components are kept in the order they were attached, so with two of the same type the
    // earlier one is returned. Comparing TypeInfo addresses leaves out derived types.
    for (const auto& c : o.components())
        if (c->type() == &info) return c.get();
    return nullptr;
}

void FieldWriter::fail(const std::string& pointer, const std::string& what) const {
    failAt(ids_.doc->path, pointer, what);
}

void FieldWriter::write(void* at, const TypeDesc& type, const json& v, std::string& pointer) {
    // Reads a double first, so the range can be tested before narrowing: 1e39 is refused, while
    // 0.1 is merely rounded to a nearby float.
    auto number = [&](const json& n, const std::string& where) -> float {
        if (!n.is_number()) fail(where, expected("a number", n));
        double d = n.get<double>();
        // Written as a negated "within range" so that a NaN, for which every comparison is false,
        // fails too.
        if (!(std::fabs(d) <= FLT_MAX)) fail(where, numberText(n) + " is out of range for a float");
        return static_cast<float>(d);
    };
    // Exactly `count` numbers into `out`; `shape` is the expected form, for messages.
    auto numbers = [&](const json& a, std::size_t count, float* out, const std::string& shape) {
        if (!a.is_array()) fail(pointer, expected(shape, a));
        // The count has to match exactly before the loop starts, since `out` has room for just
        // that many floats and a[i] must exist.
        if (a.size() != count) fail(pointer, "expected " + shape + ", found an array of " + std::to_string(a.size()));
        // With pointer "/pos" and i = 1, number() sees "/pos/1", and the resize brings back "/pos"
        // for the next element. Only the success path trims; on a throw the message has already
        // been built.
        std::size_t keep = pointer.size();
        for (std::size_t i = 0; i < count; ++i) {
            pointer += '/';
            pointer += std::to_string(i);
            out[i] = number(a[i], pointer);
            pointer.resize(keep);
        }
    };

    switch (type.kind) {
    case FieldKind::Bool:
        if (!v.is_boolean()) fail(pointer, expected("true or false", v));
        *static_cast<bool*>(at) = v.get<bool>();
        return;
    case FieldKind::Int: {
        if (!v.is_number()) fail(pointer, expected("an integer", v));
        // A number written with a fraction or exponent is accepted if its value is whole: 3.0 and
        // 1e3 pass, 2.5 does not. The range test comes before the cast because converting an
        // unrepresentable double to int is undefined.
        if (v.is_number_float()) {
            double d = v.get<double>();
            if (d != std::trunc(d)) fail(pointer, "expected an integer, found " + numberText(v));
            if (d < INT_MIN || d > INT_MAX) fail(pointer, numberText(v) + " is out of range for an int");
            *static_cast<int*>(at) = static_cast<int>(d);
            return;
        }
        // Unsigned values are compared as 64-bit unsigned. Read as signed, 18446744073709551615
        // would turn into -1 and pass the range test.
        bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                           : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
        if (!fits) fail(pointer, numberText(v) + " is out of range for an int");
        *static_cast<int*>(at) = static_cast<int>(v.get<std::int64_t>());
        return;
    }
    case FieldKind::Float:
        *static_cast<float*>(at) = number(v, pointer);
        return;
    case FieldKind::String:
        if (!v.is_string()) fail(pointer, expected("a string", v));
        *static_cast<std::string*>(at) = v.get_ref<const std::string&>();
        return;
    case FieldKind::Vector2: {
        float f[2];
        numbers(v, 2, f, "[x, y]");
        *static_cast<Vector2*>(at) = Vector2(f[0], f[1]);
        return;
    }
    case FieldKind::Vector3: {
        float f[3];
        numbers(v, 3, f, "[x, y, z]");
        *static_cast<Vector3*>(at) = Vector3(f[0], f[1], f[2]);
        return;
    }
    case FieldKind::Vector4: {
        float f[4];
        numbers(v, 4, f, "[x, y, z, w]");
        *static_cast<Vector4*>(at) = Vector4(f[0], f[1], f[2], f[3]);
        return;
    }
    case FieldKind::Quaternion: {
        const std::string shape = "[x, y, z, w] or euler degrees [x, y, z]";
        float f[4];
        // Three numbers select euler degrees. Every other form goes on to the four-number path,
        // whose error text mentions both shapes.
        if (v.is_array() && v.size() == 3) {
            numbers(v, 3, f, shape);
            *static_cast<Quaternion*>(at) = eulerDegrees(Vector3(f[0], f[1], f[2]));
            return;
        }
        numbers(v, 4, f, shape);
        // The file puts w last but the constructor takes it first, so [0, 0, 0, 1] becomes w = 1
        // with a zero vector part, the identity.
        Quaternion q(f[3], f[0], f[1], f[2]);
        float length = glm::length(q);
        // The division below needs a usable length: zero would give NaNs, and components that each
        // fit a float can still overflow to an infinite length. Any other length is accepted, so
        // [0, 0, 0, 2] is stored as the identity.
        if (!(length > 1e-6f) || !std::isfinite(length)) fail(pointer, "a rotation quaternion needs a length above 0");
        *static_cast<Quaternion*>(at) = q / length;
        return;
    }
    case FieldKind::Color: {
        const std::string shape = "[r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
        Color c;
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            // The size is tested before s[0] is read, and the two allowed sizes leave an even
            // number of digits after '#', so s[i + 1] stays inside the string.
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
            float channel[4] = {1, 1, 1, 1};
            for (std::size_t i = 1; ok && i < s.size(); i += 2) {
                int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
                ok = hi >= 0 && lo >= 0;
                // i runs 1, 3, 5, 7 and i / 2 maps that to channels 0 to 3. "#ff8000" gives 1,
                // 128/255 (about 0.502), 0, and alpha keeps its initial 1. After a bad digit the
                // value is meaningless, but ok ends the loop and the color is refused.
                channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (!ok) fail(pointer, "expected a color \"#rrggbb\" or \"#rrggbbaa\", found " + quoted(s));
            c = {channel[0], channel[1], channel[2], channel[3]};
        } else {
            float f[4] = {1, 1, 1, 1};
            // Only an array of exactly four asks for four numbers. Anything else is checked
            // against three, so wrong types and lengths are reported by numbers(), and a
            // three-number color keeps alpha 1.
            numbers(v, v.is_array() && v.size() == 4 ? 4 : 3, f, shape);
            c = {f[0], f[1], f[2], f[3]};
        }
        *static_cast<Color*>(at) = c;
        return;
    }
    case FieldKind::Enum: {
        if (v.is_string()) {
            const std::string& name = v.get_ref<const std::string&>();
            for (const EnumEntry& e : type.enumEntries)
                if (e.name == name) {
                    type.enumSet(at, e.value);
                    return;
                }
            // No entry matched. The names are collected for the message only, and fail() throws,
            // so a string never reaches the integer path below.
            std::string names;
            for (const EnumEntry& e : type.enumEntries) names += (names.empty() ? "" : ", ") + std::string(e.name);
            fail(pointer,
                 "unknown value " + quoted(name) +
                     (names.empty() ? " (this enum has no names; use an integer)" : " (one of: " + names + ")"));
        }
        if (!v.is_number()) fail(pointer, expected("a name or an integer", v));
        int value = 0;
        // Going through write() as an int gives enums the same rules as integer fields: 2.0 is
        // accepted, 2.5 and out-of-range numbers are refused.
        write(&value, describe<int>(), v, pointer);
        // A named enum takes its named values only: any other number may not even be
        // representable in it.
        bool named = type.enumEntries.empty();
        std::string values;
        for (const EnumEntry& e : type.enumEntries) {
            named = named || e.value == value;
            values += (values.empty() ? "" : ", ") + std::string(e.name) + " = " + std::to_string(e.value);
        }
        if (!named) fail(pointer, std::to_string(value) + " is not a value of this enum (" + values + ")");
        type.enumSet(at, value);
        return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        writeReference(at, type, v, pointer);
        return;
    case FieldKind::Template: {
        if (v.is_null()) {
            *static_cast<Template*>(at) = Template();
            return;
        }
        if (!v.is_string()) fail(pointer, expected("a template path or null", v));
        const std::string& path = v.get_ref<const std::string&>();
        std::string why;
        // The document is loaded during the write, not queued like an asset, so a failed load is
        // reported at this field's pointer.
        auto doc = loadTemplateResource(path, why);
        if (!doc) fail(pointer, why);
        *static_cast<Template*>(at) = Template(path, std::move(doc));
        return;
    }
    case FieldKind::Asset:
        if (v.is_null()) {
            type.assetSet(at, std::string(), nullptr);
            return;
        }
        if (!v.is_string()) fail(pointer, expected("a " + type.name + " recipe string or null", v));
        // The job keeps the raw field address and the TypeDesc pointer, so both must stay valid
        // until it is run. File and pointer are copied because the pointer string changes as the
        // walk goes on.
        assets_.push_back({at, &type, v.get<std::string>(), ids_.doc->path, pointer});
        return;
    case FieldKind::Record:
        writeRecord(at, type, v, pointer);
        return;
    case FieldKind::Array:
        writeArray(at, type, v, pointer);
        return;
    }
    // Reached only for a kind the switch does not handle; the cases above either return or throw.
    fail(pointer, "this field's type cannot be read from a file");
}

// Splits the text into an id and an optional type, picks a candidate from the id's target, then
// lets the field's refSet accept or refuse it.
void FieldWriter::writeReference(void* at, const TypeDesc& type, const json& v, const std::string& pointer) {
    const bool wantsComponent = type.kind == FieldKind::ComponentRef;
    if (v.is_null()) {
        type.refSet(at, nullptr);
        return;
    }
    const char* shape = wantsComponent ? "a reference \"@id\", \"@id#Type\" or null" : "a reference \"@id\" or null";
    if (!v.is_string()) fail(pointer, expected(shape, v));
    const std::string& text = v.get_ref<const std::string&>();
    std::string_view ref(text);
    // The size test guards ref[1], and the '#' test refuses an empty id such as "@#Light".
    if (ref.size() < 2 || ref[0] != '@' || ref[1] == '#')
        fail(pointer, "expected " + std::string(shape) + ", found " + quoted(text));
    ref.remove_prefix(1);
    std::size_t hash = ref.find('#');
    // For "@lamp#Light" the id is "lamp". Without '#', hash is npos and substr takes the whole
    // rest.
    std::string_view id = ref.substr(0, hash);
    const IdTarget* target = ids_.find(id);
    if (!target) fail(pointer, "no object or component has id \"" + std::string(id) + "\"");

    // An object field also accepts an id given to a component and takes the object recorded with
    // it.
    if (!wantsComponent) {
        if (hash != std::string_view::npos) fail(pointer, "an object reference is \"@id\", without \"#Type\"");
        type.refSet(at, target->object);
        return;
    }

    // Without "#Type", an object's id offers the object itself, and refSet decides whether it can
    // fill a component field.
    Object* candidate = target->component ? static_cast<Object*>(target->component) : target->object;
    if (hash != std::string_view::npos) {
        if (target->component)
            fail(pointer, "\"@" + std::string(id) + "\" names a component; \"#Type\" needs an object's id");
        std::string typeName(ref.substr(hash + 1));
        const TypeInfo* info = TypeRegistry::find(typeName);
        // Handled ahead of the registry checks, so "#Transform" works whatever the lookup
        // returned.
        if (typeName == "Transform")
            candidate = &target->object->transform();
        else if (!info || !info->isComponent)
            fail(pointer, "unknown component type \"" + typeName + "\"");
        else
            candidate = firstComponentOfType(*target->object, *info);
        if (!candidate) fail(pointer, "\"@" + std::string(id) + "\" has no " + typeName);
    }
    // A refused component has the wrong type, while a refused object lacks a suitable component;
    // the two messages keep these cases apart.
    if (!type.refSet(at, candidate)) {
        if (auto* c = dynamic_cast<Component*>(candidate))
            fail(pointer, quoted(text) + " is a " + componentTypeName(*c) + ", not a " + targetName(type));
        fail(pointer, "\"@" + std::string(id) + "\" has no " + targetName(type));
    }
}

// Only fields named in the JSON are written; the others keep their current values. An unknown name
// is an error, so a misspelt field is not silently ignored.
void FieldWriter::writeRecord(void* at, const TypeDesc& type, const json& v, std::string& pointer) {
    const TypeInfo* info = type.record ? type.record() : nullptr;
    if (!info) fail(pointer, "the record type of this field is not registered");
    if (!v.is_object()) fail(pointer, expected("an object of " + info->name + " fields", v));
    std::size_t keep = pointer.size();
    for (const auto& [name, value] : v.get_ref<const json::object_t&>()) {
        const FieldInfo* field = info->findField(name);
        if (!field) fail(pointer, info->name + " has no field \"" + name + "\"");
        pointer += '/';
        pointer += pointerToken(name);
        write(field->address(at), *field->type, value, pointer);
        pointer.resize(keep);
    }
}

void FieldWriter::writeArray(void* at, const TypeDesc& type, const json& v, std::string& pointer) {
    if (!v.is_array()) fail(pointer, expected("an array", v));
    // Sized once, before any element is written: nested writes may queue element addresses in
    // asset jobs, and growing the array step by step could move them. An empty JSON array empties
    // the field.
    type.arrayResize(at, v.size());
    std::size_t keep = pointer.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        pointer += '/';
        pointer += std::to_string(i);
        write(type.arrayAt(at, i), *type.element, v[i], pointer);
        pointer.resize(keep);
    }
}

} // namespace sh
