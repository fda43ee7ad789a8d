#pragma once
// One row of the settings panel: a stored setting and the control that shows and changes it.
// A slider row writes the slider's value as it moves; a choice row steps through `values` on
// each tap and shows the label that goes with the one stored. The row reads the store again
// whenever the panel asks (on opening, and after anything was written), so a preset, a reset or
// another screen's switch shows here at once.
#include "platform/engine.h"
#include "platform/ui.h"

#include <span>
#include <string>
#include <vector>

namespace sh {

class SettingRow final : public Behaviour {
public:
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    std::string key;
    ValueType type = ValueType::String;
    // A choice: the stored forms in the order a tap steps through them, and what each shows.
    std::vector<std::string> values;
    std::vector<std::string> labels;
    // What an absent key reads as, in its stored form ("1", "0.5", "True").
    std::string fallback;
    // The choices are the window sizes the display offers ("1280x720"), the fallback the
    // window's own size; the row is hidden where there is no window to size.
    bool windowSizes = false;
    // Hidden where there is no window to size (fullscreen).
    bool windowOnly = false;
    Ref<Slider> slider;
    Ref<Text> valueText;

    // Shows what the store holds now.
    void refresh();
    // The next choice, stored at once.
    void Next();
    // The slider moved: the raw value is stored.
    void SliderMoved(float value);

    // The stored value in its text form, the fallback when absent.
    std::string stored() const;

    void awake() override;
    static void reflect(Reflection<SettingRow>& r);

private:
    void store(const std::string& value);
    float storedFloat() const;
    bool refreshing_ = false;
};

std::span<const EnumEntry> enumEntries(SettingRow::ValueType*);

} // namespace sh
