#pragma once

class Calculator;

// Keeps the engine state across launches in the settings store: the whole state as
// one data value, and the memory of older editions, which is taken over once.
class CalculatorStateStore {
public:
    explicit CalculatorStateStore(Calculator& calculator) : m_calculator(calculator) {}

    // Writes the engine state under its key.
    void store();
    // Moves an older edition's stored memory into the engine and removes it from the
    // store; false when there was none.
    bool restoreLegacyMemory();
    // Loads the stored engine state; false when none is stored.
    bool restoreState();

private:
    Calculator& m_calculator;
};
