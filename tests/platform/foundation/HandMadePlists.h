#pragma once

#include <QByteArray>

// {"a\0": "x"} as a binary property list written by hand, the key in UTF-16: a
// dictionary key with a NUL in it, which no writer we use can produce.
inline QByteArray plistWithNulInKey() {
    QByteArray bytes("bplist00\xd1\x01\x02\x62\x00\x61\x00\x00\x51\x78\x08\x0b\x10", 21);
    QByteArray trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 3;  // object count
    trailer[31] = 18; // offset table position
    return bytes + trailer;
}
