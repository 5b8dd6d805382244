#pragma once

#include <QString>

// The app's bundle version ("CFBundleVersion" of its Info values), fixed by the build.
[[nodiscard]] QString bundleVersion();
