#pragma once

namespace ui {

enum class KeyboardType {
    Default,
    NumbersAndPunctuation,
    NumberPad,
    DecimalPad,
    EmailAddress,
    URL
};
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };
enum class TextAutocorrectionType { Default, No, Yes };
enum class TextSpellCheckingType { Default, No, Yes };

// How an editable text asks the on-screen keyboard to behave.
//
// Stand-in: the desktop has no on-screen keyboard and does not correct or spell-check
// typed text, so these are kept and answered back but change nothing. Text is typed on
// the hardware keyboard as it is; Return goes to the responder chain as a key command
// whatever its title would have been.
class TextInputTraits {
public:
    [[nodiscard]] KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    [[nodiscard]] ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    [[nodiscard]] TextAutocorrectionType autocorrectionType() const { return m_autocorrection; }
    void setAutocorrectionType(TextAutocorrectionType type) { m_autocorrection = type; }
    [[nodiscard]] TextSpellCheckingType spellCheckingType() const { return m_spellChecking; }
    void setSpellCheckingType(TextSpellCheckingType type) { m_spellChecking = type; }

protected:
    ~TextInputTraits() = default;

private:
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    TextAutocorrectionType m_autocorrection = TextAutocorrectionType::Default;
    TextSpellCheckingType m_spellChecking = TextSpellCheckingType::Default;
};

} // namespace ui
