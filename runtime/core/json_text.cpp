#include "runtime/core/json_text.h"

#include <algorithm>
#include <vector>

namespace sh {
namespace {

using json = nlohmann::json;

// Builds the tree from parser events ourselves rather than with json::parse, because the
// stock parser silently keeps the last of two equal keys and has no depth limit, and its
// overflow errors carry no line.
class DomBuilder {
public:
    DomBuilder(json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return put(json(nullptr)); }
    bool boolean(bool v) { return put(json(v)); }
    bool number_integer(json::number_integer_t v) { return put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)); }
    bool string(json::string_t& v) { return put(json(std::move(v))); }
    bool binary(json::binary_t&) { return put(json(nullptr)); } // text input never has these
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& k) {
        json& object = *stack_.back().value;
        if (object.contains(k)) {
            error_ = pointerTo(stack_.size()) + (stack_.size() > 1 ? ": " : "") + "key \"" + k + "\" appears twice";
            return false;
        }
        stack_.back().key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
        // `position` is just past the token; messages point at its first character.
        tokenStart_ = position >= lastToken.size() ? position - lastToken.size() : 0;
        reason_ = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: why" -> "line 1, column 5: why"
        if (auto close = reason_.find("] "); reason_.starts_with("[json.exception.") && close != std::string::npos)
            reason_.erase(0, close + 2);
        if (reason_.starts_with("parse error at line ")) {
            reason_.erase(0, std::string_view("parse error at ").size());
            positioned_ = true;
        }
        return false;
    }

    // What went wrong, for "<file>: ..." ; empty when the text parsed.
    std::string failure(std::string_view text) const {
        if (!error_.empty()) return error_;
        if (reason_.empty()) return {};
        if (positioned_) return "invalid JSON: " + reason_;
        std::size_t at = std::min(tokenStart_, text.size());
        std::string_view before = text.substr(0, at);
        std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        std::size_t column = at - lineStart + 1;
        return "invalid JSON: line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason_;
    }

private:
    struct Level {
        json* value;
        std::string key; // objects: the key whose value comes next
    };

    json* insert(json&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& top = stack_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            return &top.value->back();
        }
        auto& object = top.value->get_ref<json::object_t&>();
        return &object.emplace(std::move(top.key), std::move(v)).first->second;
    }
    bool put(json&& v) {
        insert(std::move(v));
        return true;
    }
    bool open(json&& v) {
        if (stack_.size() >= static_cast<std::size_t>(maxDepth_)) {
            error_ = "invalid JSON: nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        json* at = insert(std::move(v));
        stack_.push_back({at, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    // The JSON pointer of stack_[depth - 1]: each level's child on the way is its newest one.
    std::string pointerTo(std::size_t depth) const {
        std::string out;
        for (std::size_t i = 0; i + 1 < depth; ++i) {
            const json& parent = *stack_[i].value;
            const json* child = stack_[i + 1].value;
            out += '/';
            if (parent.is_array()) {
                out += std::to_string(parent.size() - 1);
                continue;
            }
            for (const auto& [k, v] : parent.get_ref<const json::object_t&>())
                if (&v == child) {
                    out += pointerToken(k);
                    break;
                }
        }
        return out;
    }

    json& root_;
    int maxDepth_;
    std::vector<Level> stack_;
    std::string error_;
    std::string reason_;
    std::size_t tokenStart_ = 0;
    bool positioned_ = false;
};

} // namespace

bool parseJsonText(std::string_view text, json& out, std::string& why, int maxDepth) {
    DomBuilder builder(out, maxDepth);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (std::string failure = builder.failure(text); !ok || !failure.empty()) {
        why = failure.empty() ? "invalid JSON" : failure;
        return false;
    }
    return true;
}

} // namespace sh
