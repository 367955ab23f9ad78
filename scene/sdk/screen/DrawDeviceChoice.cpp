// The configured driver first, then the installed ones by the factory manager's order.
#include "DrawDeviceChoice.h"

#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zutils/Config.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/UUID.h"

namespace ZScene {

namespace {

// The longest driver text read from the configuration, without its terminator.
constexpr uint32_t kMaxDriverText = 1024;

// The reference rasteriser has to be asked for before init creates the device. A driver with
// neither interface ignores the wish and is initialised as usual, so the request alone never rules
// a driver out.
bool initialise(ZDraw::Renderer* device, const DrawDeviceRequest& request)
{
    if (request.referenceRasterizer) {
        // The driver generations that have a reference rasteriser: Direct3D 11 and 10.
        ZUtils::Ptr<ZDraw::DX11Renderer> dx11;
        ZUtils::Ptr<ZDraw::DX10Renderer> dx10;
        if (ZUtils::succeeded(dx11.query(device)))
            dx11->useReferenceDevice(true);
        else if (ZUtils::succeeded(dx10.query(device)))
            dx10->setReferenceRasterizer(true);
    }
    return ZUtils::succeeded(device->init(request.window, request.title, request.width, request.height, nullptr,
                                          nullptr, request.fullscreen));
}

// The class id the configuration names, or the nil id.
ZUtils::UUID configuredDriver()
{
    ZUtils::UUID driver{};
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    if (!config || ZUtils::failed(config->openEntry("ZDraw", false, entry.put())) || !entry)
        return driver;
    char text[kMaxDriverText + 1] = {};
    // The size counts the terminator: 1025 bytes for at most 1024 characters.
    uint32_t size = sizeof(text);
    // A fresh nil id is returned here, so nothing that a failed decode left in the variable is
    // used.
    if (ZUtils::failed(entry->getString("Driver", text, &size)) || ZUtils::failed(driver.decode(text)))
        return ZUtils::UUID{};
    return driver;
}

} // namespace

ZUtils::Ptr<ZDraw::Renderer> createDrawDevice(const DrawDeviceRequest& request)
{
    const ZUtils::UUID driver = configuredDriver();
    // The nil id stands for "nothing configured". If the configured class cannot be made or
    // initialised, its device is released at the end of this block and the search goes on below.
    if (driver != ZUtils::UUID{}) {
        ZUtils::Ptr<ZDraw::Renderer> device;
        if (ZUtils::succeeded(
                ZUtils::PtrBase::createInstance(driver, nullptr, ZDraw::Renderer::kIID, device.putVoid())) &&
            device && initialise(device.get(), request))
            return device;
    }
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> factories;
    if (!manager || ZUtils::failed(manager->enumClasses(ZDraw::Renderer::kIID, factories.put())) || !factories)
        return nullptr;
    ZUtils::Ptr<ZDraw::Renderer> chosen;
    // Each factory's device lives in its own pointer, so one that fails to initialise is released
    // before the next is made. The configured class is not skipped if it is among the factories.
    // Returning false ends the walk at the first device that works; if none does, the result is
    // null.
    ZUtils::forEachOffering<ZUtils::ClassFactory>(factories.get(), [&](ZUtils::ClassFactory* factory) {
        ZUtils::Ptr<ZDraw::Renderer> device;
        if (ZUtils::succeeded(
                manager->createInstanceFromFactory(factory, nullptr, ZDraw::Renderer::kIID, device.putVoid())) &&
            device && initialise(device.get(), request))
            chosen = device;
        return !chosen;
    });
    return chosen;
}

} // namespace ZScene
