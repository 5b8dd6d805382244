/*
 * Converts between QString and UTF-32 bytes, and reads and writes such files. encode writes a
 * little-endian byte-order mark followed by each code point. decode accepts either byte-order
 * mark, assumes little-endian without one, and rejects partial characters and invalid code points.
 * read takes the file's bytes from BoundedFile with `maxBytes`, then decodeFile also rejects text
 * that is mostly NULs or whose re-encoding would exceed `maxBytes`. write hands encode's bytes to
 * AtomicFile.
 */
#include "Utf32Text.h"

#include "AtomicFile.h"
#include "BoundedFile.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

bool isValidCodePoint(char32_t c) {
    // Rejects surrogates (U+D800 to U+DFFF) and anything past U+10FFFF, neither of which a QString
    // can hold as a character.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// A file that is mostly NULs is a hole in the disk, not a text anyone saved.
bool isMostlyNul(const QString& text) {
    // NULs are counted in UTF-16 units and must be more than half: "a\0\0" gives 4 > 3 and is
    // rejected, while "a\0" gives 2 > 2 and is kept.
    return !text.isEmpty() && 2 * text.count(QChar(0)) > text.size();
}

// Not QString::fromUcs4: it takes a lone U+FEFF for a byte-order mark and drops it.
void appendCodePoint(QString& text, char32_t c) {
    // Code points above U+FFFF become a surrogate pair.
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(char16_t(c));
    }
}

} // namespace

QByteArray Utf32Text::encode(const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    // One 4-byte slot per code point, plus one for the mark: "ab" takes 12 bytes.
    QByteArray bytes(4 * (codePoints.size() + 1), Qt::Uninitialized);
    qToLittleEndian<quint32>(kByteOrderMark, bytes.data());
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        qToLittleEndian<quint32>(codePoints[i], bytes.data() + 4 * (i + 1));
    }
    return bytes;
}

qint64 Utf32Text::encodedSize(const QString& text) {
    // As toUcs4() counts: a pair of surrogates is one character, a lone one is one too.
    qint64 characters = 0;
    // A surrogate pair followed by "x" counts 2 characters, so 12 bytes, as encode gives.
    for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return 4 * (characters + 1);
}

std::optional<QString> Utf32Text::decode(const QByteArray& bytes) {
    // A trailing partial character fails before anything is decoded.
    if (bytes.size() % 4 != 0) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    bool bigEndian = false;
    qsizetype offset = 0;
    // Bytes 00 00 FE FF mark big-endian and FF FE 00 00 mark little-endian; either mark is
    // skipped.
    if (bytes.size() >= 4 && qFromBigEndian<quint32>(data) == kByteOrderMark) {
        bigEndian = true;
        offset = 4;
    } else if (bytes.size() >= 4 && qFromLittleEndian<quint32>(data) == kByteOrderMark) {
        offset = 4;
    }
    QString text;
    text.reserve(bytes.size() / 4);
    for (qsizetype i = offset; i < bytes.size(); i += 4) {
        const char32_t c =
            bigEndian ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
        if (!isValidCodePoint(c)) {
            return std::nullopt;
        }
        // A later U+FEFF stays in the text as a character.
        appendCodePoint(text, c);
    }
    return text;
}

bool Utf32Text::write(const QString& path, const QString& text, QString* error) {
    return AtomicFile::write(path, encode(text), error);
}

std::optional<QString> Utf32Text::read(const QString& path, qint64 maxBytes, QString* error) {
    const BoundedFile::Result file = BoundedFile::read(path, maxBytes);
    // Other verdicts pass on BoundedFile's own error text.
    if (file.verdict == BoundedFile::Verdict::Read)
        return decodeFile(file.bytes, path, maxBytes, error);
    if (error)
        *error = file.error;
    return std::nullopt;
}

std::optional<QString> Utf32Text::decodeFile(const QByteArray& bytes, const QString& path,
                                             qint64 maxBytes, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::optional<QString> text = decode(bytes);
    if (!text)
        return fail(QStringLiteral("%1 is not UTF-32 text").arg(path));
    if (isMostlyNul(*text))
        return fail(QStringLiteral("%1 is mostly NUL characters").arg(path));
    // A file of exactly 8 bytes without a mark holds 2 characters, which re-encode to 12 bytes;
    // with maxBytes 8 it is rejected, and the message cites maxLength(8) = 1.
    if (encodedSize(*text) > maxBytes)
        return fail(
            QStringLiteral("%1 holds more than %2 characters").arg(path).arg(maxLength(maxBytes)));
    return text;
}
