// The factory of the Direct3D 11 draw device's class id: every request loads the
// driver library (once, by absolute path from this plug-in's folder, never unloaded
// while the process lives, as its devices may outlive this plug-in) and calls its
// exported getDX11Renderer for a new device.
#include <dlfcn.h>

#include <string>

#include "zdraw/DX11Renderer.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

using MakeDevice = DX11Renderer* (*)();

constexpr const char* kDriverFile = "zdrawdx11.so";
constexpr const char* kDriverEntry = "getDX11Renderer";

ZUtils::LogCategory sDraw("draw");

// The folder this plug-in was loaded from; empty unless it is an absolute path.
std::string ownFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || info.dli_fname == nullptr ||
        info.dli_fname[0] != '/') {
        return {};
    }
    const std::string path(info.dli_fname);
    return path.substr(0, path.rfind('/'));
}

// The driver's entry, resolved on first use; null (raised) when it cannot be had.
MakeDevice driverEntry() {
    static MakeDevice sEntry = []() -> MakeDevice {
        const std::string folder = ownFolder();
        if (folder.empty()) {
            ZUtils::raiseError(ZUtils::kFileNotFound, "Cannot tell the folder of the draw device bindings", sDraw.id());
            return nullptr;
        }
        const std::string path = folder + "/" + kDriverFile;
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library == nullptr) {
            const char* why = dlerror();
            ZUtils::raiseErrorf(ZUtils::kFileNotFound, sDraw.id(), "Cannot load %s: %s", path.c_str(),
                                why != nullptr ? why : "unknown");
            return nullptr;
        }
        auto entry = reinterpret_cast<MakeDevice>(dlsym(library, kDriverEntry));
        if (entry == nullptr) {
            ZUtils::raiseErrorf(ZUtils::kFileNotFound, sDraw.id(), "%s exports no %s", path.c_str(), kDriverEntry);
        }
        return entry;
    }();
    return sEntry;
}

// Lists only the device's own interface beside Unknown.
void reportDX11Ids(ZUtils::IIDAccumulator* accumulator) {
    accumulator->add(ZUtils::Unknown::kIID);
    accumulator->add(DX11Renderer::kIID);
}

class DX11DeviceFactory : public ZUtils::BaseFactoryImpl {
public:
    DX11DeviceFactory() : BaseFactoryImpl(&reportDX11Ids) {}

    ZUtils::Result createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out) override {
        *out = nullptr;
        if (outer != nullptr) {
            return ZUtils::kNoAggregation;
        }
        const MakeDevice make = driverEntry();
        if (make == nullptr) {
            return ZUtils::kClassNotAvailable;
        }
        DX11Renderer* device = make();
        if (device == nullptr) {
            return allocationFailed(out);
        }
        const ZUtils::Result result = device->queryInterface(iid, out);
        device->release();
        return result;
    }
};

const ZUtils::FactoryRegistration<DX11DeviceFactory> sDX11Device(kDX11RendererClass, "ZDraw::CDX11Renderer",
                                                                 "Direct3D 11 display driver", "zdrawbind");

} // namespace

} // namespace ZDraw
