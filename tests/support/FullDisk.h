#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>

// A disk with room for only `room` more bytes below a folder, in one of two forms: a
// tmpfs of that size mounted over the folder, where the test may mount one (what the
// folder held is hidden until it goes), or else a limit of `room` bytes on every file
// the process writes, with SIGXFSZ ignored, so a write past it fails as a full disk
// fails it. Either is lifted when it goes.
class FullDisk {
public:
    enum class Kind { Tmpfs, FileSizeLimit };

    FullDisk(Kind kind, std::filesystem::path folder, std::uint64_t room);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False when no tmpfs could be mounted here: the test has nothing to run on.
    [[nodiscard]] bool isInPlace() const { return m_mounted || m_limited; }
    // The disk has room again.
    void lift();

    [[nodiscard]] static std::string name(Kind kind);

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_oldLimit{};
    void (*m_oldSignal)(int) = nullptr;
};
