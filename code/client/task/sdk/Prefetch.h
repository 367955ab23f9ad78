// Asks for a cache line to be brought in for writing, so that a later store or locked
// instruction finds it owned rather than waiting while other cores give it up. (The
// compiler's own prefetch builtin asks only to read unless the target has the
// write-prefetch extension; the instruction is a no-op hint on processors without it.)
#pragma once

inline void prefetchForWrite(const void* address)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
#endif
}
