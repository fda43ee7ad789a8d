#pragma once
// The graphics quality row: low, medium and high each set the render scale, the shadows and the
// particles together. The button of the preset the three settings match is lit; after the
// player tunes one of them by hand none is.
#include "platform/engine.h"
#include "platform/ui.h"

#include <vector>

namespace sh {

class QualityPreset final : public Behaviour {
public:
    // One entry per preset, lowest first.
    std::vector<float> renderScales{0.5f, 0.75f, 1.0f};
    std::vector<int> shadows{0, 0, 1};
    std::vector<int> particles{0, 1, 1};
    std::vector<Ref<Image>> buttons;
    Color litColor{0.94f, 0.69f, 0.19f, 1};
    Color unlitColor{0.3f, 0.33f, 0.4f, 1};

    void Apply(int preset);
    // The preset the stored settings match, or -1.
    int current() const;
    void refresh();

    void awake() override;
    static void reflect(Reflection<QualityPreset>& r);
};

} // namespace sh
