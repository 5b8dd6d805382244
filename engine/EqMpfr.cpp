#include "EqMpfr.h"

void MpfrDeleter::operator()(mpfr_ptr value) const noexcept {
    mpfr_clear(value);
    delete value;
}

MpfrValue NewMpfrValue() {
    MpfrValue value(new __mpfr_struct);
    mpfr_init(value.get());
    mpfr_set_zero(value.get(), 1);
    return value;
}

MpfrValue CopyMpfrValue(mpfr_srcptr source) {
    MpfrValue value = NewMpfrValue();
    mpfr_set(value.get(), source, MPFR_RNDN);
    return value;
}
