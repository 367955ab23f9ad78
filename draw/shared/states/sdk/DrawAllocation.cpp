/*
 * Counts down a shared number of allocations to refuse: each allocationRefused call that finds it
 * above zero takes one off and returns true.
 */
#include "zdrawstates/DrawAllocation.h"

#include <atomic>

namespace ZDraw {

namespace {

std::atomic<uint32_t> sRefused{0};

} // namespace

void refuseAllocations(uint32_t count)
{
    sRefused.store(count, std::memory_order_relaxed);
}

bool allocationRefused()
{
    uint32_t left = sRefused.load(std::memory_order_relaxed);
    while (left != 0) {
        // A failed exchange reloads left, so the loop tests the fresh count and never takes it
        // below zero.
        if (sRefused.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

} // namespace ZDraw
