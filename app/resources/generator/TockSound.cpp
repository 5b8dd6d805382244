/*
 * Synthesises a click a few milliseconds long as 16-bit samples, then wraps them in a minimal RIFF
 * WAV. Each sample is a two-partial sine body under an exponential decay plus a brief burst of
 * seeded noise. A raised-cosine attack and a raised-cosine release shape the whole sound. wav
 * calls samples and writes every header field and sample little-endian, whatever the host byte
 * order.
 */
#include "TockSound.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {

constexpr double Length = 0.008; // seconds
constexpr double Decay = 0.0014; // seconds for the body to fall to 1/e
constexpr double Attack = 0.00025;
constexpr double Peak = 0.42; // of full scale: a soft click, not a snap

void appendLittle32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLittle16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

std::vector<qint16> TockSound::samples() const {
    // 0.008 * 44100 = 352.8, truncated to 352 samples.
    const int count = static_cast<int>(Length * SampleRate);
    std::vector<qint16> out(static_cast<std::size_t>(count));
    quint32 noise = 0x70c4u; // fixed seed: the same click every build
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The 32-bit product wraps modulo 2^32. The top 24 bits are scaled to 0..1 and centred,
        // and the burst fades with a 0.4 ms time constant.
        noise = noise * 1664525u + 1013904223u;
        const double grit =
            (static_cast<double>(noise >> 8) / 16777215.0 - 0.5) * std::exp(-t / 0.0004);
        const double body = 0.72 * std::sin(2 * std::numbers::pi * 1900 * t) +
                            0.28 * std::sin(2 * std::numbers::pi * 3150 * t + 0.6);
        // Rises from 0 to 1 over the first 0.25 ms, about 11 samples.
        const double attack =
            t < Attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / Attack) : 1.0;
        // Falls from 1 at the first sample to 0 at the last (i = count - 1), so the file ends on
        // silence. It needs count of at least 2.
        const double release =
            0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / (count - 1));
        const double value =
            Peak * attack * (std::sqrt(release) * std::exp(-t / Decay) * body + 0.35 * grit);
        // The peak is at most 0.42 * (1 + 0.175), about 0.49 of full scale, so the rounded value
        // always fits in qint16.
        out[static_cast<std::size_t>(i)] = static_cast<qint16>(std::lround(value * 32767.0));
    }
    return out;
}

QByteArray TockSound::wav() const {
    const std::vector<qint16> pcm = samples();
    // 352 samples give 704 data bytes, and the RIFF size is 36 + 704 = 740, the file length less
    // 8.
    const auto dataBytes = static_cast<quint32>(pcm.size() * 2);
    QByteArray out;
    out.append("RIFF");
    appendLittle32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    appendLittle32(out, 16); // PCM format chunk size
    appendLittle16(out, 1);  // PCM
    appendLittle16(out, 1);  // mono
    appendLittle32(out, SampleRate);
    appendLittle32(out, SampleRate * 2); // bytes per second
    appendLittle16(out, 2);              // block align
    appendLittle16(out, 16);             // bits per sample
    out.append("data");
    appendLittle32(out, dataBytes);
    for (qint16 sample : pcm)
        appendLittle16(out, static_cast<quint16>(sample));
    return out;
}
