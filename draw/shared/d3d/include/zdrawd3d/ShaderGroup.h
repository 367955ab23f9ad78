// One shader group of a program: up to one stage of each kind the device has (vertex,
// pixel, geometry and, on Direct3D 11, compute), each made when code for it first
// arrives; and a program's groups by number. Written over the API (DeviceApi:
// ShaderStage, kStageCount, Renderer, Program).
#pragma once

#include <stdint.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/ShaderProgramBase.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class ShaderGroup {
public:
    using Stage = typename DeviceApi::ShaderStage;
    static constexpr uint32_t kStages = DeviceApi::kStageCount;

    // Any other stage is refused (kFailure).
    ZUtils::Result setCompiledShader(uint32_t stage, const void* code, size_t size,
                                     typename DeviceApi::Renderer* device, typename DeviceApi::Program* program)
    {
        if (stage >= kStages) {
            return ZUtils::kFailure;
        }
        if (!mStages[stage]) {
            mStages[stage] = ZUtils::make<Stage>(stage);
            if (!mStages[stage]) {
                return kOutOfMemory;
            }
        }
        return mStages[stage]->setCompiledShader(device, program, code, size);
    }
    // The stage, or null before code arrived for it.
    Stage* stage(uint32_t stage) const { return stage < kStages ? mStages[stage].get() : nullptr; }
    void bindResourceName(const char* name, uint32_t element, uint32_t type, uint32_t entry, uint32_t entryIndex)
    {
        for (const ZUtils::Ptr<Stage>& stage : mStages) {
            if (stage) {
                stage->bindResourceName(name, element, type, entry, entryIndex);
            }
        }
    }
    // Logs each stage that has code, in the order vertex, geometry, pixel, compute: a
    // title line, then one line per line of the stage's disassembly.
    void logDisassembly() const
    {
        static constexpr struct {
            uint32_t stage;
            const char* title;
        } kOrder[] = {{kVertexStage, "Vertex program:"},
                      {kGeometryStage, "Geometry program:"},
                      {kPixelStage, "Pixel program:"},
                      {kComputeStage, "Compute program:"}};
        for (const auto& item : kOrder) {
            const Stage* stage = this->stage(item.stage);
            if (stage == nullptr || stage->code().empty()) {
                continue;
            }
            Z_LOG_INFO("draw", "%s", item.title);
            const std::string text = stage->disassemble();
            for (size_t at = 0; at < text.size();) {
                const size_t end = std::min(text.find('\n', at), text.size());
                const std::string line = text.substr(at, end - at);
                Z_LOG_INFO("draw", "%s", line.c_str());
                at = end + 1;
            }
        }
    }
    void releaseDeviceObjects()
    {
        for (const ZUtils::Ptr<Stage>& stage : mStages) {
            if (stage) {
                stage->releaseDeviceObjects();
            }
        }
    }

private:
    ZUtils::Ptr<Stage> mStages[kStages];
};

// A program's shader groups by number (group 0 the one the driver-neutral operations
// use), each made when code for it first arrives.
template <class DeviceApi>
class ShaderGroups {
public:
    using Group = ShaderGroup<DeviceApi>;

    // The group of a number, or null.
    Group* group(uint32_t number) const { return number < mGroups.size() ? mGroups[number].get() : nullptr; }
    // The group of a number, made if it is not there yet.
    Group& makeGroup(uint32_t number)
    {
        if (number >= mGroups.size()) {
            mGroups.resize(static_cast<size_t>(number) + 1);
        }
        if (!mGroups[number]) {
            mGroups[number] = std::make_unique<Group>();
        }
        return *mGroups[number];
    }
    // The stage of a group, or null.
    typename DeviceApi::ShaderStage* stageOf(uint32_t number, uint32_t stage) const
    {
        const Group* found = group(number);
        return found != nullptr ? found->stage(stage) : nullptr;
    }
    // Binds the name in the stages of every group.
    void bindResourceName(const char* name, uint32_t element, uint32_t type, uint32_t entry, uint32_t entryIndex)
    {
        for (const std::unique_ptr<Group>& found : mGroups) {
            if (found) {
                found->bindResourceName(name, element, type, entry, entryIndex);
            }
        }
    }
    void releaseDeviceObjects()
    {
        for (const std::unique_ptr<Group>& found : mGroups) {
            if (found) {
                found->releaseDeviceObjects();
            }
        }
    }

private:
    std::vector<std::unique_ptr<Group>> mGroups;
};

} // namespace ZDraw
