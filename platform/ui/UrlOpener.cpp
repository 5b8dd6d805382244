/*
 * The application opener is built on first use; a set replacement is used in its place until
 * setCurrent(nullptr).
 */
#include "UrlOpener.h"

#include "ApplicationUrlOpener.h"

namespace {

UrlOpener*& replacement() {
    static UrlOpener* opener = nullptr;
    return opener;
}

} // namespace

UrlOpener& UrlOpener::current() {
    static ApplicationUrlOpener system;
    return replacement() ? *replacement() : system;
}

void UrlOpener::setCurrent(UrlOpener* opener) {
    replacement() = opener;
}
