// The saved form of a parser: its error, operator stack, value stack, tokens and flag.
#include "EqParser.h"

#include "EqDigit.h"
#include "EqFailure.h"
#include "EqStateReader.h"
#include "EqStateWriter.h"
#include "EqToken.h"
#include "EqTokenState.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A count, then that many items read by `readOne`.
template <typename ReadOne> auto ReadList(EqStateReader& reader, ReadOne readOne) {
    // The element type is whatever readOne returns; the count is read first, and a count of zero
    // gives an empty vector.
    std::vector<decltype(readOne(reader))> items;
    for (std::uint64_t count = reader.ReadCount(); count > 0; --count) {
        items.push_back(readOne(reader));
    }
    return items;
}

// Takes ownership of `item` and appends it, deleting it if the vector cannot grow.
template <typename T> void Adopt(std::vector<T*>& items, T* item) {
    // The unique_ptr owns the item until push_back succeeds, so the item is deleted if growing the
    // vector throws; release hands ownership to the vector only after that.
    std::unique_ptr<T> owned(item);
    items.push_back(item);
    owned.release();
}

// The rows of the names; a name that finds no row is skipped.
std::vector<const EqOperator*> RowsFor(const std::vector<std::string>& names) {
    std::vector<const EqOperator*> rows;
    for (const std::string& name : names) {
        // FindOperator gives null for an unknown name, so the rebuilt stack can be shorter than
        // the saved one.
        if (const EqOperator* row = FindOperator(name.c_str())) {
            rows.push_back(row);
        }
    }
    return rows;
}

void AppendNumbers(std::vector<EqDigit*>& values, const std::vector<std::vector<char>>& blobs) {
    for (const std::vector<char>& blob : blobs) {
        Adopt(values, new EqDigit(EqDigit::Load(blob.data(), blob.size())));
    }
}

void AppendTokens(std::vector<EqToken>& tokens, const std::vector<EqTokenState>& states) {
    for (const EqTokenState& state : states) {
        // A state with neither a known row nor a number gives no token and is dropped, so the
        // loaded list can hold fewer tokens than were saved.
        if (std::optional<EqToken> token = state.MakeToken()) {
            tokens.push_back(std::move(*token));
        }
    }
}

} // namespace

std::vector<char> EqParser::Save() {
    // Saving reads the value of every number, which drops typed texts.
    for (long i = 0; i < TokenCount(); ++i) {
        if (tokens[static_cast<std::size_t>(i)].IsNumber() &&
            !tokens[static_cast<std::size_t>(i)].HasValue()) {
            TokensChangedFrom(i);
            break;
        }
    }
    try {
        EqStateWriter writer;
        // The order is error, operator names, number blobs, token states and flag, which is the
        // order Load reads back; each list is written as its count followed by its items.
        writer.WriteString(error);
        writer.WriteCount(opStack.size());
        for (const EqOperator* row : opStack) {
            writer.WriteString(row->name);
        }
        writer.WriteCount(values.size());
        for (EqDigit* value : values) {
            writer.WriteBytes(value->Save());
        }
        writer.WriteCount(tokens.size());
        for (const EqToken& token : tokens) {
            EqTokenState::Of(token).Write(writer);
        }
        writer.WriteBool(evaluated);
        return writer.Bytes();
    } catch (const std::exception& failure) {
        ReportFailure(failureCallback, "Error serializing parser state: ", failure);
        throw;
    }
}

void EqParser::Load(const std::vector<char>& bytes) {
    try {
        EqStateReader reader(bytes.data(), bytes.size());
        error = reader.ReadString();
        // Each list is read in full before the old contents it replaces are cleared.
        opStack = RowsFor(ReadList(reader, [](EqStateReader& r) { return r.ReadString(); }));
        const auto blobs = ReadList(reader, [](EqStateReader& r) { return r.ReadBytes(); });
        ClearValues();
        AppendNumbers(values, blobs);
        const auto states =
            ReadList(reader, [](EqStateReader& r) { return EqTokenState::Read(r); });
        ClearTokens();
        AppendTokens(tokens, states);
        evaluated = reader.ReadBool();
    } catch (const std::exception& failure) {
        // After the failure is reported, the parser is emptied and its error text and flag are
        // reset before the exception goes on to the caller.
        ReportFailure(failureCallback, "Error loading parser state: ", failure);
        Clear();
        error.clear();
        evaluated = false;
        throw;
    }
}
