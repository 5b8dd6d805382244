/*
 * Implements FullDisk. The constructor either mounts a tmpfs of the given size over the folder or
 * lowers the process's file-size limit with SIGXFSZ ignored, and records which one took hold.
 * lift(), also run by the destructor, undoes whichever did and clears both flags, so a second call
 * does nothing.
 */
#include "FullDisk.h"

#include <algorithm>
#include <csignal>

#include <sys/mount.h>

namespace {

constexpr std::uint64_t kPage = 4096; // a tmpfs counts whole pages; size=0 means no bound

} // namespace

FullDisk::FullDisk(Kind kind, std::filesystem::path folder, std::uint64_t room)
    : m_folder(std::move(folder)) {
    if (kind == Kind::Tmpfs) {
        std::filesystem::create_directories(m_folder);
        // A room below one page is raised to a page, so size=0 is never passed.
        const std::string size = "size=" + std::to_string(std::max(room, kPage));
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
        return;
    }
    m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
    rlimit limit = m_oldLimit;
    limit.rlim_cur = room;
    m_limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FullDisk::~FullDisk() {
    lift();
}

void FullDisk::lift() {
    if (m_mounted)
        ::umount(m_folder.c_str());
    if (m_limited) {
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    m_mounted = false;
    m_limited = false;
}

std::string FullDisk::name(Kind kind) {
    return kind == Kind::Tmpfs ? "Tmpfs" : "FileSizeLimit";
}
