/*
 * Registers a panel with the world's UiSystem when it is enabled and takes it off again when
 * disabled, unless that subsystem is absent.
 */
#include "engine/ui/KeyboardNavigation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void KeyboardNavigation::onEnable() { sceneObject().scene().world().subsystem<UiSystem>().openNavigation(*this); }

void KeyboardNavigation::onDisable() {
    if (UiSystem* ui = sceneObject().scene().world().findSubsystem<UiSystem>()) ui->closeNavigation(*this);
}

}  // namespace engine
