/*
 * Converts a token to and from a record of two flags, an operator name and a number blob. Write
 * and Read handle the fields in the same fixed order.
 */
#include "EqTokenState.h"

#include "EqDigit.h"
#include "EqOperator.h"
#include "EqStateReader.h"
#include "EqStateWriter.h"
#include "EqToken.h"

#include <memory>

EqTokenState EqTokenState::Of(const EqToken& token) {
    EqTokenState state;
    state.hasOperator = token.op != nullptr;
    state.hasDigit = token.IsNumber();
    if (token.op != nullptr) {
        state.operatorName = token.op->name;
    }
    if (token.IsNumber()) {
        state.digitBlob = token.SavedNumber();
    }
    return state;
}

void EqTokenState::Write(EqStateWriter& writer) const {
    writer.WriteBool(hasOperator);
    writer.WriteBool(hasDigit);
    writer.WriteString(operatorName);
    writer.WriteBytes(digitBlob);
}

EqTokenState EqTokenState::Read(EqStateReader& reader) {
    EqTokenState state;
    state.hasOperator = reader.ReadBool();
    state.hasDigit = reader.ReadBool();
    state.operatorName = reader.ReadString();
    state.digitBlob = reader.ReadBytes();
    return state;
}

std::optional<EqToken> EqTokenState::MakeToken() const {
    // The operator flag takes precedence: when it is set, an unknown name gives no token even if a
    // number blob is present.
    if (hasOperator) {
        const EqOperator* row = FindOperator(operatorName.c_str());
        return row != nullptr ? std::optional<EqToken>(std::in_place, row) : std::nullopt;
    }
    if (!hasDigit) {
        return std::nullopt;
    }
    // The number is rebuilt from its blob as a heap EqDigit, which the new token owns.
    return std::optional<EqToken>(std::in_place,
                                  new EqDigit(EqDigit::Load(digitBlob.data(), digitBlob.size())));
}
