#include "EqEngine.h"

#include <gtest/gtest.h>
#include <mpfr.h>

namespace {

// The calculator sets the working precision before any number exists; the tests do
// the same before the first test runs, and start from the classic number format.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mpfr_set_default_prec(256);
        SetSeparators(true, ",", ".");
    }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

} // namespace
