#pragma once
// Stacks the rows of a scrolling list from its top: each item full width, or two half-width items side by
// side while the list is at least `twoColumnWidth` reference units wide (a larger UI scale or a narrow
// screen puts every item on a row of its own, so no caption is squeezed). Sets the list content's height
// to what the rows need, and lays out again when the list's width changes.
#include <optional>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace content {

class ListLayout : public engine::Behaviour<ListLayout> {
public:
    struct Item {
        engine::Ref<engine::RectTransform> rect;
        float height = 0;
        bool half = false;       // may share a row with the next half item
        float gapAfter = 0;      // below it (the row's gap when it shares one)
    };
    std::vector<Item> items;
    float twoColumnWidth = 900;
    float gap = 22;              // between items side by side

    void add(engine::RectTransform& rect, float height, float gapAfter, bool half = false) {
        items.push_back({&rect, height, half, gapAfter});
    }
    bool twoColumns() const { return twoColumns_; }

    void awake() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override {
        for (Item& i : items) map.remap(i.rect);
    }
    // Lays the rows out for a list this wide (reference units).
    void Layout(float width);

private:
    std::optional<float> laidFor_;
    bool twoColumns_ = true;
};

}  // namespace content
