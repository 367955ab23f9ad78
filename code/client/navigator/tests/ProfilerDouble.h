// A profiler standing in for the engine's: a fixed capture of 20 ms in which the root
// "Frame" (0x1a) calls "Draw" (0x2b, 3 calls), which calls "Cull" (0x3c, 2 calls);
// "Load" (0x4d) is never called.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "navigator/Profiler.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace NavigatorTest {

class SectionDouble final : public ZUtils::Implement<HV::ProfileSection> {
public:
    SectionDouble(uint32_t id, const char* name, bool root, uint32_t calls, double total, double self)
        : id(id), name(name), root(root), calls(calls), total(total), self(self)
    {}
    uint32_t getId() override { return id; }
    const char* getName() override { return name.c_str(); }
    bool isRoot() override { return root; }
    uint32_t getCallCount() override { return calls; }
    double getTotalTime() override { return total; }
    double getSelfTime() override { return self; }
    uint32_t getCallerCount() override { return static_cast<uint32_t>(callers.size()); }
    ZUtils::Result getCaller(uint32_t index, HV::ProfileLink& out) override { return at(callers, index, out); }
    uint32_t getCalleeCount() override { return static_cast<uint32_t>(callees.size()); }
    ZUtils::Result getCallee(uint32_t index, HV::ProfileLink& out) override { return at(callees, index, out); }

    uint32_t id;
    std::string name;
    bool root;
    uint32_t calls;
    double total, self;
    std::vector<HV::ProfileLink> callers, callees;

private:
    static ZUtils::Result at(const std::vector<HV::ProfileLink>& links, uint32_t index, HV::ProfileLink& out)
    {
        if (index >= links.size())
            return ZUtils::kFailure;
        out = links[index];
        return ZUtils::kSuccess;
    }
};

class ProfilerDouble final : public ZUtils::Implement<HV::Profiler> {
public:
    ProfilerDouble()
    {
        auto frame = ZUtils::make<SectionDouble>(0x1a, "Frame", true, 10, 0.0, 0.0);
        auto draw = ZUtils::make<SectionDouble>(0x2b, "Draw", false, 3, 0.004, 0.003);
        auto cull = ZUtils::make<SectionDouble>(0x3c, "Cull", false, 2, 0.001, 0.001);
        auto load = ZUtils::make<SectionDouble>(0x4d, "Load", false, 0, 0.0, 0.0);
        frame->callees = {{0.004, 3, 0x2b}};
        draw->callers = {{0.004, 3, 0x1a}};
        draw->callees = {{0.001, 2, 0x3c}};
        cull->callers = {{0.001, 2, 0x2b}};
        sections = {frame, draw, cull, load};
    }
    ZUtils::Result startCapture() override
    {
        ++captures;
        return ZUtils::kSuccess;
    }
    double getCaptureTime() override { return 0.02; }
    uint32_t getSectionCount() override { return static_cast<uint32_t>(sections.size()); }
    ZUtils::Result getSectionId(uint32_t index, uint32_t& out) override
    {
        if (index >= sections.size())
            return ZUtils::kFailure;
        out = sections[index]->id;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSection(uint32_t id, HV::ProfileSection** out) override
    {
        for (const auto& section : sections)
            if (section->id == id) {
                *out = ZUtils::Ptr<HV::ProfileSection>(section.get()).detach();
                return ZUtils::kSuccess;
            }
        *out = nullptr;
        return ZUtils::kFailure;
    }

    std::vector<ZUtils::Ptr<SectionDouble>> sections;
    int captures = 0;
};

} // namespace NavigatorTest
