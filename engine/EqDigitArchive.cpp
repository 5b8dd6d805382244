// The saved form of one number: the image of an MPFR value on a 64-bit little-endian
// machine. Offsets: 0 precision (int64), 8 sign (int32, +1 or -1), 12 padding (4 bytes),
// 16 exponent (int64, or a special code), 24 a pointer-sized word (the limbs' address in
// the writer's memory), 32 limb count n (uint64), 40 n limbs, least significant first.
#include "EqDigit.h"

#include "EqStateReader.h"
#include "EqStateWriter.h"

#include <gmp.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kLimbBytes = 8;
constexpr std::uint64_t kLimbBits = 64;
// The exponent field of the values that have no exponent.
constexpr std::int64_t kZeroExponent = std::numeric_limits<std::int64_t>::min() + 1;
constexpr std::int64_t kNanExponent = std::numeric_limits<std::int64_t>::min() + 2;
constexpr std::int64_t kInfExponent = std::numeric_limits<std::int64_t>::min() + 3;

struct BlobHeader {
    std::int64_t precision = 0;
    std::int32_t sign = 0;
    std::int64_t exponent = 0;
    std::uint64_t limbCount = 0;
};

// An mpz_t that clears itself.
class Integer {
public:
    Integer() { mpz_init(value); }
    ~Integer() { mpz_clear(value); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return value; }

private:
    mpz_t value;
};

std::uint64_t LimbsFor(std::int64_t precision) {
    return (static_cast<std::uint64_t>(precision) + kLimbBits - 1) / kLimbBits;
}

std::int64_t StoredExponent(mpfr_srcptr number) {
    if (mpfr_zero_p(number) != 0) {
        return kZeroExponent;
    }
    if (mpfr_nan_p(number) != 0) {
        return kNanExponent;
    }
    if (mpfr_inf_p(number) != 0) {
        return kInfExponent;
    }
    return mpfr_get_exp(number);
}

// The significand as `count` limbs with the top bit of the last one set; zeros for a
// value without a significand.
std::vector<std::uint64_t> StoredLimbs(mpfr_srcptr number, std::uint64_t count) {
    std::vector<std::uint64_t> limbs(count, 0);
    if (mpfr_regular_p(number) == 0) {
        return limbs;
    }
    Integer significand;
    mpfr_get_z_2exp(significand.get(), number);
    mpz_abs(significand.get(), significand.get());
    mpz_mul_2exp(significand.get(), significand.get(),
                 count * kLimbBits - mpz_sizeinbase(significand.get(), 2));
    mpz_export(limbs.data(), nullptr, -1, kLimbBytes, 0, 0, significand.get());
    return limbs;
}

bool IsSpecialExponent(std::int64_t exponent) {
    return exponent == kZeroExponent || exponent == kNanExponent || exponent == kInfExponent;
}

// Fields that MPFR could hold together; the limbs are checked once read.
bool FieldsAgree(const BlobHeader& header) {
    if (header.precision < MPFR_PREC_MIN || header.precision > MPFR_PREC_MAX ||
        LimbsFor(header.precision) > header.limbCount) {
        return false;
    }
    if (header.sign != 1 && header.sign != -1) {
        return false;
    }
    return IsSpecialExponent(header.exponent) ||
           (header.exponent >= mpfr_get_emin() && header.exponent <= mpfr_get_emax());
}

MpfrValue SpecialValue(const BlobHeader& header) {
    MpfrValue value = NewMpfrValue();
    if (header.exponent == kNanExponent) {
        // mpfr_set_nan leaves the sign unspecified; the stored one must come back.
        mpfr_set_nan(value.get());
        mpfr_setsign(value.get(), value.get(), header.sign < 0 ? 1 : 0, MPFR_RNDN);
    } else if (header.exponent == kInfExponent) {
        mpfr_set_inf(value.get(), header.sign);
    } else {
        mpfr_set_zero(value.get(), header.sign);
    }
    return value;
}

// sign × m × 2^exponent with m = limbs / 2^(64 n), formed at the stored precision
// through public calls and then rounded to the working precision.
MpfrValue RegularValue(const BlobHeader& header, const std::vector<std::uint64_t>& limbs) {
    Integer significand;
    mpz_import(significand.get(), limbs.size(), -1, kLimbBytes, 0, 0, limbs.data());
    if (header.sign < 0) {
        mpz_neg(significand.get(), significand.get());
    }
    mpfr_t stored;
    mpfr_init2(stored, static_cast<mpfr_prec_t>(header.precision));
    const auto scale = static_cast<mpfr_exp_t>(limbs.size() * kLimbBits);
    mpfr_set_z_2exp(stored, significand.get(), header.exponent - scale, MPFR_RNDN);
    MpfrValue value = CopyMpfrValue(stored);
    mpfr_clear(stored);
    return value;
}

// The value of a well-formed blob; null for one of the wrong length or with fields
// that disagree.
MpfrValue ReadBlob(const void* data, std::size_t length) {
    if (data == nullptr || length < kHeaderBytes + kLimbBytes) {
        return nullptr;
    }
    EqStateReader reader(data, length);
    BlobHeader header;
    header.precision = reader.ReadValue<std::int64_t>();
    header.sign = reader.ReadValue<std::int32_t>();
    (void)reader.ReadValue<std::int32_t>(); // padding
    header.exponent = reader.ReadValue<std::int64_t>();
    (void)reader.ReadValue<std::uint64_t>(); // the writer's address of the limbs
    header.limbCount = reader.ReadValue<std::uint64_t>();
    const std::size_t limbBytes = length - kHeaderBytes;
    if (limbBytes % kLimbBytes != 0 || limbBytes / kLimbBytes != header.limbCount ||
        !FieldsAgree(header)) {
        return nullptr;
    }
    if (IsSpecialExponent(header.exponent)) {
        return SpecialValue(header);
    }
    std::vector<std::uint64_t> limbs(header.limbCount);
    for (std::uint64_t& limb : limbs) {
        limb = reader.ReadValue<std::uint64_t>();
    }
    if ((limbs.back() >> (kLimbBits - 1)) == 0) {
        return nullptr;
    }
    return RegularValue(header, limbs);
}

} // namespace

std::vector<char> EqDigit::Save() {
    mpfr_srcptr number = Value();
    const mpfr_prec_t precision = mpfr_get_prec(number);
    const std::uint64_t limbCount = LimbsFor(precision);
    EqStateWriter writer;
    writer.WriteValue<std::int64_t>(precision);
    writer.WriteValue<std::int32_t>(mpfr_signbit(number) != 0 ? -1 : 1);
    writer.WriteValue<std::int32_t>(0); // padding
    writer.WriteValue<std::int64_t>(StoredExponent(number));
    // The address word has no meaning to a reader; zero keeps the bytes reproducible.
    writer.WriteValue<std::uint64_t>(0);
    writer.WriteCount(limbCount);
    for (const std::uint64_t limb : StoredLimbs(number, limbCount)) {
        writer.WriteValue(limb);
    }
    return writer.Bytes();
}

EqDigit EqDigit::Load(const void* data, std::size_t length) {
    // A null value gives the lazy number "0".
    return EqDigit(ReadBlob(data, length));
}
