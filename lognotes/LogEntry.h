#pragma once

#include <KeyedCodable.h>

#include <QFont>
#include <QSizeF>
#include <QString>

#include <any>
#include <optional>

class KeyedUnarchiver;

// One line of the calculation log: the expression as the display showed it and its
// result ("= " and the value, or an error text), with the measured size of each text
// kept until that text changes, so a table reload measures every row once.
class LogEntry final : public KeyedCodable {
public:
    LogEntry() = default;
    // Sets the result, then the expression.
    static std::shared_ptr<LogEntry> initWithExpressionAndResult(std::optional<QString> expression,
                                                                 std::optional<QString> result);

    [[nodiscard]] const std::optional<QString>& expression() const { return m_expression; }
    [[nodiscard]] const std::optional<QString>& result() const { return m_result; }
    // Each setter drops the measurement of its text.
    void setExpression(std::optional<QString> expression);
    void setResult(std::optional<QString> result);

    // The result without its leading and trailing "=" and " "; none when there is no result.
    [[nodiscard]] std::optional<QString> getTrimmedResult() const;
    // False when the result is one of the engine's error texts.
    [[nodiscard]] bool isValidEquation() const;

    // The text's size wrapped to `width`; the first non-zero-width measurement is kept
    // until the text is set again, whatever width and font are asked for later.
    [[nodiscard]] QSizeF getActualExpressionFontSizeForWidthAndFont(int width, const QFont& font);
    [[nodiscard]] QSizeF getActualResultFontSizeForWidthAndFont(int width, const QFont& font);
    [[nodiscard]] QSizeF calculatedExpressionSize() const { return m_calculatedExpressionSize; }
    [[nodiscard]] QSizeF calculatedResultSize() const { return m_calculatedResultSize; }

    [[nodiscard]] QString description() const;

    [[nodiscard]] QStringList classChain() const override;
    void encodeWithCoder(KeyedArchiver& coder) const override;
    // Decodes a record of either form; one of an unknown version has neither text.
    [[nodiscard]] static std::any initWithCoder(KeyedUnarchiver& coder);
    // Makes the unarchiver decode "LogEntry" records with initWithCoder.
    static void registerClass();

    static constexpr float currentVersion = 2.0f;

private:
    QSizeF m_calculatedExpressionSize;
    QSizeF m_calculatedResultSize;
    std::optional<QString> m_expression;
    std::optional<QString> m_result;
};
