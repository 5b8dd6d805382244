/*
 * Holds one log line's expression and result, keeps the measured size of each text until that text
 * is set again, and reads and writes entries through the keyed archiver. Each setter puts a
 * zero-width size in place, and the measuring getters take zero width to mean "not measured", so a
 * new text is measured on its next layout. Records at version 1 or below carry one text and a line
 * type; version 2 records carry both texts, and registerClass binds the "LogEntry" class name to
 * initWithCoder.
 */
#include "LogEntry.h"

#include "ResultText.h"
#include <Font.h>
#include <KeyedArchiver.h>
#include <KeyedClassRegistry.h>
#include <KeyedUnarchiver.h>

#include <algorithm>
#include <cmath>

namespace {

const QString kVersionKey = QStringLiteral("Version");
const QString kExpressionKey = QStringLiteral("Expression");
const QString kResultKey = QStringLiteral("Result");
const QString kEntryTypeKey = QStringLiteral("EntryType");
const QString kTextKey = QStringLiteral("Text");

// Height cap for the wrapped layout; a taller text still reports this height.
constexpr double kMaxHeight = 9999;

// The text wrapped at word boundaries within (width, 9999); nothing measures as zero.
QSizeF wrappedSize(const std::optional<QString>& text, int width, const QFont& font) {
    if (!text || text->isEmpty())
        return {0, 0};
    const QSizeF size = ui::Font::textSize(*text, font, width, true, kMaxHeight);
    // The height is clamped again here in case the measurement comes back taller than the bound it
    // was given.
    return {size.width(), std::min(size.height(), kMaxHeight)};
}

// Records of the older form held one line each: its type says which.
enum class OlderLineType { Expression = 0, Result = 1 };

} // namespace

std::shared_ptr<LogEntry> LogEntry::initWithExpressionAndResult(std::optional<QString> expression,
                                                                std::optional<QString> result) {
    auto entry = std::make_shared<LogEntry>();
    entry->setResult(std::move(result));
    entry->setExpression(std::move(expression));
    return entry;
}

void LogEntry::setExpression(std::optional<QString> expression) {
    m_expression = std::move(expression);
    // A zero width is what the getter checks, so this forces the next call to measure again.
    m_calculatedExpressionSize = QSizeF(0, 0);
}

void LogEntry::setResult(std::optional<QString> result) {
    m_result = std::move(result);
    m_calculatedResultSize = QSizeF(0, 0);
}

std::optional<QString> LogEntry::getTrimmedResult() const {
    if (!m_result || m_result->isEmpty())
        return std::nullopt;
    return ResultText::trimmed(*m_result);
}

bool LogEntry::isValidEquation() const {
    // An absent or empty result is checked as an empty string, so such an entry is valid only if
    // ResultText accepts "".
    return ResultText::isValidResult(getTrimmedResult().value_or(QString()));
}

QSizeF LogEntry::getActualExpressionFontSizeForWidthAndFont(int width, const QFont& font) {
    // An empty expression measures 0 x 4 here, so its width stays zero and it is measured again on
    // every call.
    if (m_calculatedExpressionSize.width() > 0)
        return m_calculatedExpressionSize;
    const QSizeF bounds = wrappedSize(m_expression, width, font);
    // Whole points, rounded up in single precision, with room for the descenders.
    m_calculatedExpressionSize =
        QSizeF(std::ceil(float(bounds.width())), std::ceil(float(bounds.height() + 4)));
    return m_calculatedExpressionSize;
}

QSizeF LogEntry::getActualResultFontSizeForWidthAndFont(int width, const QFont& font) {
    if (m_calculatedResultSize.width() > 0)
        return m_calculatedResultSize;
    // The result gets no descender padding, unlike the expression.
    m_calculatedResultSize = wrappedSize(m_result, width, font);
    return m_calculatedResultSize;
}

QString LogEntry::description() const {
    const QString none = QStringLiteral("(null)");
    // An entry with no expression and the result "= 4" describes itself as "(null) = 4".
    return m_expression.value_or(none) + u' ' + m_result.value_or(none);
}

QStringList LogEntry::classChain() const {
    return {QStringLiteral("LogEntry"), QStringLiteral("NSObject")};
}

void LogEntry::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeFloatForKey(currentVersion, kVersionKey);
    coder.encodeStringForKey(m_expression, kExpressionKey);
    coder.encodeStringForKey(m_result, kResultKey);
}

std::any LogEntry::initWithCoder(KeyedUnarchiver& coder) {
    auto entry = std::make_shared<LogEntry>();
    const float version = coder.decodeFloatForKey(kVersionKey);
    // Older records name which text they hold; a type other than 0 or 1 leaves the entry with
    // neither.
    if (version <= 1.0f) {
        const auto type = OlderLineType(coder.decodeInt32ForKey(kEntryTypeKey));
        const std::optional<QString> text = coder.decodeStringForKey(kTextKey);
        if (type == OlderLineType::Result)
            entry->setResult(text);
        else if (type == OlderLineType::Expression)
            entry->setExpression(text);
    } else if (version == currentVersion) {
        entry->setExpression(coder.decodeStringForKey(kExpressionKey));
        entry->setResult(coder.decodeStringForKey(kResultKey));
    }
    // The entry goes back wrapped in std::any as a shared_ptr<LogEntry>; a version above 1 that is
    // not 2.0 returns it empty.
    return entry;
}

void LogEntry::registerClass() {
    KeyedClassRegistry::registerDecoderForClassName(QStringLiteral("LogEntry"),
                                                    &LogEntry::initWithCoder);
}
