/*
 * Connects one settings key to a slider or to a list of choices. awake() hides a row that needs a
 * window where none is available, or fills in the window sizes, and then refresh() shows the
 * stored value. Next() finds the stored text in the list, stores the following choice and
 * refreshes, while SliderMoved() writes the number directly. Values travel as text for choices,
 * and stored() and store() convert them according to type.
 */
#include "game/settings/setting_row.h"

#include "platform/media/render.h"
#include "platform/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sh {
namespace {

constexpr EnumEntry valueTypes[] = {{"Int", 0}, {"Float", 1}, {"String", 2}};

// Text with no leading number leaves end at the start and gives the alternative, as do infinity
// and NaN. Trailing text is ignored, so "0.5x" reads as 0.5.
float parseFloat(const std::string& text, float otherwise) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(v) ? v : otherwise;
}

// from_chars leaves v alone when it fails, so "abc", an empty text or a number too large for int
// gives the alternative. "12px" reads as 12.
int parseInt(const std::string& text, int otherwise) {
    int v = otherwise;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Sliders show a share, "75%": the same reading for a volume, the look and the render scale.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

} // namespace

// The pointer is never read; its type alone selects this overload.
std::span<const EnumEntry> enumEntries(SettingRow::ValueType*) { return valueTypes; }

void SettingRow::reflect(Reflection<SettingRow>& r) {
    r.field("key", &SettingRow::key)
        .field("type", &SettingRow::type)
        .field("values", &SettingRow::values)
        .field("labels", &SettingRow::labels)
        .field("fallback", &SettingRow::fallback)
        .field("windowSizes", &SettingRow::windowSizes)
        .field("windowOnly", &SettingRow::windowOnly)
        .field("slider", &SettingRow::slider)
        .field("valueText", &SettingRow::valueText)
        .method("refresh", &SettingRow::refresh)
        .method("Next", &SettingRow::Next)
        .method("SliderMoved", &SettingRow::SliderMoved);
}
SH_REFLECT(SettingRow);

void SettingRow::awake() {
    if ((windowOnly || windowSizes) && !GameWindow::available()) {
        gameObject().setActive(false);
        return;
    }
    // The lists and the fallback must be set before refresh() reads them. With no size stored yet,
    // the row then shows the window's present size.
    if (windowSizes) {
        values = GameWindow::sizes();
        labels = values;
        fallback = GameWindow::size();
    }
    refresh();
}

std::string SettingRow::stored() const {
    switch (type) {
    case ValueType::Int:
        return std::to_string(Settings::getInt(key, parseInt(fallback, 0)));
    case ValueType::Float: {
        // Shown and compared as the slider holds it; the text form is only for choices.
        return std::to_string(storedFloat());
    }
    case ValueType::String:
        break;
    }
    return Settings::getString(key, fallback);
}

float SettingRow::storedFloat() const { return Settings::getFloat(key, parseFloat(fallback, 0)); }

void SettingRow::refresh() {
    // While this is set SliderMoved() returns at once, so showing a value can't write it back to
    // the store.
    refreshing_ = true;
    if (slider) {
        const float v = storedFloat();
        slider->setValueWithoutNotify(v);
        if (valueText) valueText->text = percent(v);
    } else if (valueText) {
        const std::string now = stored();
        auto it = std::find(values.begin(), values.end(), now);
        const auto i = static_cast<std::size_t>(it - values.begin());
        // A value this build does not offer (a size another display had) shows as it is.
        valueText->text = it != values.end() && i < labels.size() ? labels[i] : now;
    }
    refreshing_ = false;
}

void SettingRow::Next() {
    if (values.empty()) return;
    auto it = std::find(values.begin(), values.end(), stored());
    // The last choice wraps to the first, and so does a stored value missing from the list. With
    // "0", "1", "2", a stored "1" leads to "2", while "2" or "7" leads to "0".
    const std::string& next = it == values.end() || it + 1 == values.end() ? values.front() : *(it + 1);
    store(next);
    refresh();
}

void SettingRow::SliderMoved(float value) {
    if (refreshing_) return;
    Settings::setFloat(key, value);
    if (valueText) valueText->text = percent(value);
}

// Unreadable text in a numeric choice is stored as 0, not as the row's fallback.
void SettingRow::store(const std::string& value) {
    switch (type) {
    case ValueType::Int:
        Settings::setInt(key, parseInt(value, 0));
        break;
    case ValueType::Float:
        Settings::setFloat(key, parseFloat(value, 0));
        break;
    case ValueType::String:
        Settings::setString(key, value);
        break;
    }
}

} // namespace sh
