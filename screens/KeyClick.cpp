/*
 * Keeps one key-click sound in a function-local static shared by prepare, play and forget. play
 * stays silent until prepare has loaded the bundle's sound, and it checks the setting on every
 * call.
 */
#include "KeyClick.h"

#include "Bundle.h"
#include "SettingKeys.h"
#include "SettingsManager.h"
#include "SystemSound.h"

#include <optional>

namespace {

std::optional<ui::SystemSound>& sound() {
    static std::optional<ui::SystemSound> loaded;
    return loaded;
}

} // namespace

void KeyClick::prepare() {
    if (sound())
        return;
    // A missing resource leaves no sound loaded, so a later prepare() looks again.
    if (const std::optional<QString> path =
            ui::Bundle::main().pathForResource(QStringLiteral("Tock"), QStringLiteral("wav")))
        sound() = ui::SystemSound::createWithFile(*path);
}

void KeyClick::play() {
    if (sound() && SettingsManager::getBoolForSetting(KeyboardClicksKey))
        sound()->play();
}

void KeyClick::forget() {
    sound().reset();
}
