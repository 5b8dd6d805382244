#pragma once

#include <QString>

#include <optional>

namespace ui {

// Stand-in for the platform's short system sounds: there is no audio library in the
// project, so play() hands the file to the desktop's command-line player (paplay or
// aplay) without waiting. Where neither exists, a sound is silent.
class SystemSound {
public:
    // None when the file does not exist.
    [[nodiscard]] static std::optional<SystemSound> createWithFile(const QString& path);

    void play() const;
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    explicit SystemSound(QString path) : m_path(std::move(path)) {}
    QString m_path;
};

} // namespace ui
