#pragma once
// The other mobile platform's counterpart of QualitySettingsAndroid: it keeps a single instance and marks
// itself done once the general component is ready, and classifies nothing in this build.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class QualitySettingsIos : public engine::Behaviour<QualitySettingsIos> {
public:
    static inline engine::Ref<QualitySettingsIos> Instance;

    void awake() override;
    void update() override;

    void QualitySettingsOnEnable();

    bool isSetted() const { return _isSetted; }

private:
    bool _isSetted = false;
};
