#include "EqSpareDigits.h"
#include "EqDigit.h"
#include "EqParser.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A number handed out again must be the same as a new one, also after the working
// precision changed while it was kept.
TEST(EqSpareDigitsTest, NumbersTakenAfterAPrecisionChangeHaveTheNewPrecision) {
    const mpfr_prec_t working = mpfr_get_default_prec();
    EqSpareDigits::Recycle(EqSpareDigits::Read("1.5", nullptr));
    mpfr_set_default_prec(53);
    EqDigit* third = EqSpareDigits::Read("0.3", nullptr);
    EXPECT_EQ(mpfr_get_prec(third->Value()), 53);
    EXPECT_EQ(mpfr_get_d(third->Value(), MPFR_RNDN), 0.3);
    EqSpareDigits::Recycle(third);
    mpfr_set_default_prec(working);
    EqDigit* copy = EqSpareDigits::Copy(EqParser("1/3").Result()->Value());
    EXPECT_EQ(mpfr_get_prec(copy->Value()), working);
    EqSpareDigits::Recycle(copy);
}

// Numbers with a text are not kept: they would come back with it.
TEST(EqSpareDigitsTest, NumbersWithTextAreNotHandedOutAgain) {
    EqDigit* shown = EqSpareDigits::Read("0.6666", nullptr);
    ASSERT_EQ(shown->ToString(20), "0.6666"); // now kept as its text
    EqSpareDigits::Recycle(shown);
    EqDigit* next = EqSpareDigits::Read("7", nullptr);
    EXPECT_TRUE(next->Text().empty());
    EXPECT_EQ(next->ToString(20), "7");
    EqSpareDigits::Recycle(next);
}

// Parsers on a thread that ends leave their kept memory to that thread's end; the
// sanitizer build reports anything left behind.
TEST(EqSpareDigitsTest, ThreadsThatEndFreeTheirKeptNumbers) {
    std::thread worker([] {
        mpfr_set_default_prec(256);
        for (int i = 0; i < 50; ++i) {
            EqParser parser("1+2*3-4/5+6");
            ASSERT_NE(parser.Result(), nullptr);
        }
        mpfr_free_cache();
    });
    worker.join();
}

} // namespace
