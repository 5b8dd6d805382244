#pragma once

// The key click: one sound for the whole process, made when the first screen loads,
// played on every engine key while the "Keyboard Clicks" setting is on.
class KeyClick {
public:
    // Loads the sound from the bundle once; later calls do nothing.
    static void prepare();
    static void play();
    // Drops the loaded sound; the next prepare() loads it again.
    static void forget();
};
