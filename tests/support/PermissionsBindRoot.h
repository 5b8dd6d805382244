#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Makes files' permission bits hold for root as well, in this thread and in the threads
// it starts while the object lives (capabilities belong to each thread): root otherwise
// reads a file of mode 0200, so a test could not make a file unreadable. Does nothing
// for another user, for whom the bits hold anyway.
class PermissionsBindRoot {
public:
    PermissionsBindRoot() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        dropped[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~PermissionsBindRoot() {
        if (m_dropped)
            (void)syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBindRoot(const PermissionsBindRoot&) = delete;
    PermissionsBindRoot& operator=(const PermissionsBindRoot&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};
