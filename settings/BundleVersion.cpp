/*
 * Returns the version string the build defines; compilation fails without it.
 */
#include "BundleVersion.h"

#ifndef CALC_BUNDLE_VERSION
#error "CALC_BUNDLE_VERSION must be set by the build"
#endif

QString bundleVersion() {
    return QStringLiteral(CALC_BUNDLE_VERSION);
}
