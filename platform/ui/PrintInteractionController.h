#pragma once

namespace ui {

// Printing.
//
// Stand-in: only the availability question is answered. It answers yes when this
// machine has a print command (the CUPS `lp` or the BSD `lpr`) on the program's search
// path, and no otherwise, which is the honest answer on a desktop without printing.
class PrintInteractionController {
public:
    PrintInteractionController() = delete;

    [[nodiscard]] static bool isPrintingAvailable();
};

} // namespace ui
