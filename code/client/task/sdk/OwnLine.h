// A value on a cache line of its own, also inside an object that is only 16-byte
// aligned: the 64 bytes on either side of it belong to the value alone. A value that
// threads poll does not then slow the writes to its neighbours.
#pragma once

template <class T>
struct OwnLine {
    static_assert(sizeof(T) <= 64);
    char before[64];
    T value;
    char after[64 - sizeof(T)];
};
