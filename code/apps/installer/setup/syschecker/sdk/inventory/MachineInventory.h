// The requirements checker's picture of the machine: processor, memory, operating
// system, graphics adapters, displays, input devices, sound, fixed drives, browser,
// printers, BIOS, locale, the devices on the buses and a persistent machine identifier.
// Everything is probed once, at construction, from Linux's own sources; lists with
// several members hold their current member and a cursor, and their advance operation
// moves the cursor (wrapping) and probes again, so that a reader that advances once
// per member after reading it leaves the cursor where it started.
//
// What Linux does not have (DirectX, .NET) reads as absent. A value the system does
// not expose, such as the video memory of most drivers, is unknown rather than 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DeviceEnumeration.h"
#include "SystemSources.h"

namespace ZSetup {

struct GraphicsCard {
    uint32_t vendorId = 0, deviceId = 0, subsystemId = 0, revision = 0;
    std::string description = kMissing;
    std::string driverName = kMissing;
    // Bytes; unknown when the driver does not tell.
    std::optional<uint64_t> totalMemory, localTextureMemory, localPlainSurfaceMemory, local3DMemory;
    uint32_t driverVersion[4] = {0, 0, 0, 0};
};

struct SoundCard {
    std::string description = kMissing;
    std::string module = kMissing;
    uint32_t version[4] = {0, 0, 0, 0};
};

struct FixedDrive {
    std::string rootPath;
    std::string type = kMissing;
    std::string fileSystem;
    uint64_t sizeMb = 0;
    uint64_t freeMb = 0;
};

struct Printer {
    std::string driver = kMissing;
    std::string dataType = kMissing;
    std::string processor = kMissing;
};

class MachineInventory {
public:
    // Probes the machine that `sources` reads (it must outlive the inventory).
    explicit MachineInventory(const SystemSources& sources);

    void nextGraphicsCard();
    void nextSoundCard();
    void nextFixedDrive();
    void nextPrinter();
    void nextNetworkAdapter();
    void nextUsbController();
    void nextBluetoothDevice();
    void nextSystemDevice();

    const SystemSources& sources() const { return sources_; }

    std::string machineIdentifier;

    struct {
        uint32_t count = 0;
        bool x86 = false, amd64 = false;
        uint32_t clockMhz = 0;
        std::string vendor, name;
        uint32_t level = 0, revision = 0, model = 0, stepping = 0;
        std::string family;
    } processor;

    uint64_t totalMemoryBytes = 0;

    struct {
        uint32_t major = 0, minor = 0, build = 0;
        std::string servicePack;
        std::string name;
        std::string language;
    } os;

    bool directXPresent = false;
    uint32_t directXVariant = 0;
    bool dotNetPresent = false;
    std::string dotNetVersion = "0";

    uint32_t graphicsCount = 0, graphicsCursor = 0;
    GraphicsCard graphics;

    struct {
        uint32_t count = 0;
        uint32_t width = 0, height = 0;                 // primary, pixels
        uint32_t physicalWidth = 0, physicalHeight = 0; // millimetres
        uint32_t virtualWidth = 0, virtualHeight = 0;
        bool sameFormat = true;
    } displays;

    struct {
        uint32_t buttons = 0;
        bool wheel = false;
        bool swapped = false;
    } mouse;

    DeviceInfo keyboard;
    DeviceInfo cdRom;
    DeviceInfo floppy;
    bool ieee1394Present = false;
    DeviceInfo ieee1394;
    DeviceList networkAdapters, usbControllers, bluetoothDevices, systemDevices;

    uint32_t soundCount = 0, soundCursor = 0;
    SoundCard sound;

    uint32_t driveCount = 0, driveCursor = 0;
    std::vector<std::string> driveRoots;
    FixedDrive drive;

    std::string browserName = kMissing, browserVersion = kMissing;

    uint32_t printerCount = 0, printerCursor = 0;
    Printer printer;

    struct {
        std::string systemDescription = kMissing, systemVersion = kMissing;
        uint32_t systemDay = 0, systemMonth = 0, systemYear = 0;
        std::string videoVersion = kMissing;
        uint32_t videoDay = 0, videoMonth = 0, videoYear = 0;
    } bios;

    struct {
        uint32_t oem = 0, ansi = 0, ebcdic = 0, mac = 0;
        std::string display, english, native, iso2, iso3;
    } locale;

private:
    void probeOperatingSystem();
    void probeProcessor();
    void probeGraphicsAdapters();
    void probeGraphicsAdapter();
    void probeDisplays();
    void probeMouse();
    void probeSoundCards();
    void listFixedDrives();
    void probeFixedDrive();
    void probeDefaultBrowser();
    void countPrinters();
    void probePrinter();
    void probeBios();
    void probeLocale();
    std::vector<std::string> graphicsCards() const;
    std::vector<std::string> printerNames() const;

    const SystemSources& sources_;
    DeviceEnumeration devices_;
};

// The language code of the report for an ISO 639-1 code ("ru" gives "rus", "hr" gives
// "hr"); other codes are kept as they are, "" gives "art".
std::string languageCode(const std::string& iso639);

// The family, model and stepping of a processor level and revision.
void describeProcessor(uint32_t level, uint32_t revision, std::string& family, uint32_t& model, uint32_t& stepping);

} // namespace ZSetup
