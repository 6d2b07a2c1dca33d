#include "game/services/QualitySettingsIos.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/services/QualitySettingsGeneral.h"

void QualitySettingsIos::awake() {
    if (Instance) {
        engine::World::current().destroy(sceneObject());
        return;
    }
    Instance = this;
}

void QualitySettingsIos::update() {
    // A second copy lives on until the end of its frame; only the instance classifies.
    if (Instance.get() != this) return;
    QualitySettingsGeneral* general = QualitySettingsGeneral::Instance.get();
    if (!general || !general->QualityManagerAvailable || _isSetted) return;
    _isSetted = true;
    QualitySettingsOnEnable();
}

void QualitySettingsIos::QualitySettingsOnEnable() {}
