// The factories of the Direct3D draw devices' class ids: every request loads the
// driver library (once, by absolute path from this plug-in's folder, never unloaded
// while the process lives, as its devices may outlive this plug-in) and calls its
// exported function for a new device. A driver library that is not installed makes
// creation fail with 0x80040111, so the caller falls back to the next driver.
#include <dlfcn.h>

#include <string>

#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

ZUtils::LogCategory sDraw("draw");

// The folder this plug-in was loaded from; empty unless it is an absolute path.
std::string ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || info.dli_fname == nullptr ||
        info.dli_fname[0] != '/') {
        return {};
    }
    const std::string path(info.dli_fname);
    return path.substr(0, path.rfind('/'));
}

// The exported function `entry` of the driver library `file`; null (raised) when it
// cannot be had.
void* driverEntry(const char* file, const char* entry)
{
    const std::string folder = ownFolder();
    if (folder.empty()) {
        ZUtils::raiseError(ZUtils::kFileNotFound, "Cannot tell the folder of the draw device bindings", sDraw.id());
        return nullptr;
    }
    const std::string path = folder + "/" + file;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        const char* why = dlerror();
        ZUtils::raiseErrorf(ZUtils::kFileNotFound, sDraw.id(), "Cannot load %s: %s", path.c_str(),
                            why != nullptr ? why : "unknown");
        return nullptr;
    }
    void* found = dlsym(library, entry);
    if (found == nullptr) {
        ZUtils::raiseErrorf(ZUtils::kFileNotFound, sDraw.id(), "%s exports no %s", path.c_str(), entry);
    }
    return found;
}

// Device: the driver's device interface, the only one the factory lists beside Unknown
// (no ZDraw::Renderer, so a walk over the draw drivers never picks it).
template <class Device, const char* File, const char* Entry>
class DeviceFactory : public ZUtils::BaseFactoryImpl {
public:
    DeviceFactory() : BaseFactoryImpl(&reportIds) {}

    ZUtils::Result createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out) override
    {
        *out = nullptr;
        if (outer != nullptr) {
            return ZUtils::kNoAggregation;
        }
        using MakeDevice = Device* (*)();
        // Resolved on first use; a failure is raised (once) and remembered.
        static const auto make = reinterpret_cast<MakeDevice>(driverEntry(File, Entry));
        if (make == nullptr) {
            return ZUtils::kClassNotAvailable;
        }
        Device* device = make();
        if (device == nullptr) {
            return allocationFailed(out);
        }
        const ZUtils::Result result = device->queryInterface(iid, out);
        device->release();
        return result;
    }

private:
    static void reportIds(ZUtils::IIDAccumulator* accumulator)
    {
        accumulator->add(ZUtils::Unknown::kIID);
        accumulator->add(Device::kIID);
    }
};

constexpr char kDX11File[] = "zdrawdx11.so";
constexpr char kDX11Entry[] = "getDX11Renderer";
constexpr char kDX10File[] = "zdrawdx10.so";
constexpr char kDX10Entry[] = "getDX10Renderer";

const ZUtils::FactoryRegistration<DeviceFactory<DX11Renderer, kDX11File, kDX11Entry>> sDX11Device(
    kDX11RendererClass, "ZDraw::CDX11Renderer", "Direct3D 11 display driver", "zdrawbind");
const ZUtils::FactoryRegistration<DeviceFactory<DX10Renderer, kDX10File, kDX10Entry>> sDX10Device(
    kDX10RendererClass, "ZDraw::CDX10Renderer", "Direct3D 10 display driver", "zdrawbind");

} // namespace

} // namespace ZDraw
