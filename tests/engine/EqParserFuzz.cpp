// libFuzzer target: any bytes through parsing, evaluation, the expression text and
// the last-operand edits. Built with clang only; run by hand, e.g.
//   build-fuzz/tests/engine/parser_fuzz -max_len=256 -max_total_time=60

#include "EqDigit.h"
#include "EqEngine.h"
#include "EqParser.h"

#include <mpfr.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// MPFR needs minutes for the sine or cosine of a huge argument (cos(cosh(12!))), which
// would only report timeouts; this target is about the parser, so such texts are left out.
bool HasTrigonometry(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("sin") != std::string::npos || text.find("cos") != std::string::npos ||
           text.find("tan") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mpfr_set_default_prec(256);
    SetSeparators(true, ",", ".");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (HasTrigonometry(text)) {
        return -1;
    }
    EqParser parser(text);
    const bool ok = parser.Evaluate();
    const std::string error = parser.ErrorMessage();
    if (ok != (error.empty() || error == "Undefined") || (ok && parser.Result() == nullptr)) {
        std::abort();
    }
    if (ok) {
        (void)parser.Result()->ToString(20);
    }
    EqParser reread(parser.ToString());
    (void)reread.Evaluate();
    (void)parser.EvaluateLastOperand();
    if (parser.LastOperandHasFunction()) {
        parser.RemoveFunctionFromLastOperand();
    }
    parser.ApplyToLastOperand("_");
    parser.ApplyToLastOperand("x!");
    parser.AppendExpression(text);
    (void)parser.ToString();
    return 0;
}
