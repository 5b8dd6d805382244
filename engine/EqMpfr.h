#pragma once

#include <mpfr.h>

#include <memory>

// Heap MPFR values as the engine owns them: one allocation per value, cleared and
// freed together by the deleter.
struct MpfrDeleter {
    void operator()(mpfr_ptr value) const noexcept;
};

using MpfrValue = std::unique_ptr<__mpfr_struct, MpfrDeleter>;

// A new value at the current default precision, set to +0.
[[nodiscard]] MpfrValue NewMpfrValue();

// A new value at the current default precision holding `source`, rounded to nearest.
[[nodiscard]] MpfrValue CopyMpfrValue(mpfr_srcptr source);
