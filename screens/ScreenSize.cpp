#include "ScreenSize.h"

#include "Screen.h"

QSizeF getScreenSize(const ui::Screen& screen) {
    // Every system this runs on offers the fixed coordinate space, so the bounds that
    // follow the interface orientation are never needed here.
    return screen.fixedCoordinateSpaceBounds().size();
}
