#pragma once

#include "KeyedCodable.h"

#include <QPointF>
#include <QString>

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class KeyedUnarchiver;

// A point as the platform archives it: an NSValue with "NS.special" 1 and the
// text "{x, y}" under "NS.pointval".
class KeyedPoint final : public KeyedCodable {
public:
    explicit KeyedPoint(QPointF point);

    [[nodiscard]] QPointF point() const;
    [[nodiscard]] QStringList classChain() const override;
    void encodeWithCoder(KeyedArchiver& coder) const override;

    // Decodes to a QPointF; other kinds of NSValue are refused.
    [[nodiscard]] static std::any decode(KeyedUnarchiver& coder);
    // The keys of its fields and the kind ("NS.special") of a point.
    [[nodiscard]] static QString kindKey() { return QStringLiteral("NS.special"); }
    [[nodiscard]] static QString textKey() { return QStringLiteral("NS.pointval"); }
    static constexpr std::int32_t kPointKind = 1;
    // Room for the longest text: two coordinates like "-1.2345678901234567e-308".
    using TextBuffer = std::array<char, 64>;

    // Each coordinate with 17 significant digits in the C locale: "{12.5, 3}".
    [[nodiscard]] static QString pointText(QPointF point);
    // The same text written into `buffer`, without a QString; the view is into `buffer`.
    [[nodiscard]] static std::string_view pointText(QPointF point, TextBuffer& buffer);
    // Lenient: "{12.5, 3.0}", "{1e2,-4}" and fewer digits are fine.
    [[nodiscard]] static std::optional<QPointF> parsePointText(const QString& text);
    // The same for ASCII text, as a binary property list stores it.
    [[nodiscard]] static std::optional<QPointF> parseAsciiPointText(std::string_view text);

private:
    QPointF m_point;
};
