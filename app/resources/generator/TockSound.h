#pragma once

#include <QByteArray>
#include <vector>

// The key click "Tock": a soft, woody click of a few milliseconds, as a
// mono 16-bit PCM WAV file (44.1 kHz).
class TockSound {
public:
    static constexpr int SampleRate = 44100;

    [[nodiscard]] std::vector<qint16> samples() const;
    [[nodiscard]] QByteArray wav() const;
};
