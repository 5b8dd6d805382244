// The saved form of a Calculator: its entry, flags, numbers, expression and key names.
#include "Calculator.h"

#include "EqDigit.h"
#include "EqFailure.h"
#include "EqParser.h"
#include "EqStateReader.h"
#include "EqStateWriter.h"

#include <exception>

namespace {

// A missing number is saved as an empty blob, which LoadNumber reads back as no number.
std::vector<char> NumberBlob(EqDigit* number) {
    return number != nullptr ? number->Save() : std::vector<char>();
}

// An empty blob stands for no number.
std::unique_ptr<EqDigit> LoadNumber(const std::vector<char>& blob) {
    if (blob.empty()) {
        return nullptr;
    }
    return std::make_unique<EqDigit>(EqDigit::Load(blob.data(), blob.size()));
}

} // namespace

// Each field is written in a fixed order that Load reads back in the same order, so changing one
// without the other makes Load misread every later field. Any exception is passed to the failure
// callback, and empty bytes are returned.
std::vector<char> Calculator::Save() {
    try {
        EqStateWriter writer;
        writer.WriteString(entry);
        writer.WriteBool(resultShown);
        writer.WriteBool(committed);
        writer.WriteBool(closedParen);
        writer.WriteBytes(NumberBlob(lastOperand.get()));
        writer.WriteBytes(NumberBlob(pendingValue.get()));
        writer.WriteBytes(NumberBlob(memory.get()));
        writer.WriteBytes(parser->Save());
        writer.WriteString(lastOperator);
        writer.WriteString(lastKey);
        writer.WriteString(pendingOperator);
        return writer.Bytes();
    } catch (const std::exception& failure) {
        ReportFailure(failureCallback, "Error serializing calculator state: ", failure);
        return {};
    }
}

// Fields are assigned as they are read, so an exception partway leaves some fields replaced and
// others not. ResetAfterFailedLoad then puts every field back to a consistent fresh state.
bool Calculator::Load(const std::vector<char>& bytes) {
    try {
        EqStateReader reader(bytes.data(), bytes.size());
        entry = reader.ReadString();
        resultShown = reader.ReadBool();
        committed = reader.ReadBool();
        closedParen = reader.ReadBool();
        lastOperand = LoadNumber(reader.ReadBytes());
        pendingValue = LoadNumber(reader.ReadBytes());
        memory = LoadNumber(reader.ReadBytes());
        if (memory == nullptr) {
            // Every memory key reads the register; it must always exist.
            memory = std::make_unique<EqDigit>("0");
        }
        // The parser takes its own nested blob, so its expression comes back in full.
        parser->Load(reader.ReadBytes());
        lastOperator = reader.ReadString();
        lastKey = reader.ReadString();
        pendingOperator = reader.ReadString();
        return true;
    } catch (const std::exception& failure) {
        ReportFailure(failureCallback, "Error loading calculator state: ", failure);
        ResetAfterFailedLoad();
        return false;
    }
}

// Returns to the state that shows "0" with no expression, operands, operator or key history. The
// parser is cleared in place rather than rebuilt.
void Calculator::ResetAfterFailedLoad() {
    entry.assign(1, '0'); // not = "0": GCC 12 warns falsely (-Wrestrict) on that here
    resultShown = false;
    committed = false;
    closedParen = false;
    lastOperand.reset();
    pendingValue.reset();
    // An existing register object is reused and set to zero. Otherwise a new one is created, so
    // the memory keys always find a register.
    if (memory != nullptr) {
        memory->SetText("0");
    } else {
        memory = std::make_unique<EqDigit>("0");
    }
    parser->Clear();
    lastOperator.clear();
    lastKey.clear();
    pendingOperator.clear();
}
