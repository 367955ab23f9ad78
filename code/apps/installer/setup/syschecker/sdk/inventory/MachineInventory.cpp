// The machine inventory's probes, in the order the constructor runs them: the language
// table and processor description helpers, then the operating system, processor,
// memory, graphics adapters, displays, mouse, sound cards, fixed drives, browser,
// printers, BIOS and locale, and last the list advances over the device enumeration.
#include "MachineInventory.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "PciNames.h"
#include "ProductSettings.h"
#include "TaggedText.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace ZSetup {
namespace {

// One row of the table below. An empty iso marks the neutral language, which is how a lookup of ""
// finds a row.
struct Language {
    const char* iso;
    const char* code;
    const char* english;
};

// By the report's language number: the code it writes, and the ISO 639-1 code and
// English name a Linux locale names the language by.
const Language kLanguages[] = {
    {"", "art", "Neutral"},     {"ar", "ara", "Arabic"},   {"bg", "bul", "Bulgarian"},  {"ca", "cat", "Catalan"},
    {"zh", "zho", "Chinese"},   {"cs", "cze", "Czech"},    {"da", "dan", "Danish"},     {"de", "deu", "German"},
    {"el", "ell", "Greek"},     {"en", "eng", "English"},  {"es", "esl", "Spanish"},    {"fi", "fin", "Finnish"},
    {"fr", "fra", "French"},    {"he", "heb", "Hebrew"},   {"hu", "hun", "Hungarian"},  {"is", "ice", "Icelandic"},
    {"it", "ita", "Italian"},   {"ja", "jpn", "Japanese"}, {"ko", "kor", "Korean"},     {"nl", "nla", "Dutch"},
    {"no", "nor", "Norwegian"}, {"pl", "pol", "Polish"},   {"pt", "por", "Portuguese"}, {"ro", "ron", "Romanian"},
    {"ru", "rus", "Russian"},   {"hr", "hr", "Croatian"},  {"sr", "sr", "Serbian"},     {"sk", "slk", "Slovak"},
    {"sq", "sqi", "Albanian"},  {"sv", "sve", "Swedish"},  {"th", "tha", "Thai"},       {"tr", "tur", "Turkish"},
    {"ur", "urd", "Urdu"},
};

const Language* languageOf(const std::string& iso)
{
    // Both written forms of Norwegian share the table's "no" row. The result points into the
    // static table, so it stays valid; it is null for a language the table lacks.
    std::string code = iso == "nb" || iso == "nn" ? "no" : iso;
    for (const Language& language : kLanguages)
        if (code == language.iso)
            return &language;
    return nullptr;
}

uint32_t toNumber(const std::string& text)
{
    // Reads the leading digits and ignores the rest, so "1080i" gives 1080; text without digits
    // gives 0, which callers take as unknown.
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

// A clock speed in MHz written as a decimal fraction; 0 (unknown) for a value no
// processor has: negative, beyond 32 bits or not a number.
uint32_t clockFromText(const std::string& text)
{
    double value = std::strtod(text.c_str(), nullptr);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The test must come before the cast, as converting a double outside the target's range
    // is undefined. "2399.998" passes and is cut to 2399.
    if (!(value >= 0.0 && value < 4294967296.0))
        return 0;
    return static_cast<uint32_t>(value);
}

uint32_t hexNumber(const std::string& text)
{
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// The value after "key<tabs>: " on the first line of /proc/cpuinfo that has it.
std::string cpuField(const std::string& cpuinfo, const std::string& key)
{
    size_t begin = 0;
    while (begin < cpuinfo.size()) {
        size_t end = cpuinfo.find('\n', begin);
        std::string line = cpuinfo.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        begin = end == std::string::npos ? cpuinfo.size() : end + 1;
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // Strips the tabs that pad the key before the colon. The comparison that follows is on the
        // whole key, so asking for "model" does not stop at "model name".
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.pop_back();
        if (name == key) {
            // Searches from just after the first colon, so later colons stay part of the value; a
            // key with nothing after it gives "". The same parser serves /proc/meminfo, whose
            // lines have this shape.
            size_t value = line.find_first_not_of(" \t", colon + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

// The processor's clock measured from its time-stamp counter over half a second.
uint32_t measureClockMhz()
{
#if defined(__x86_64__) || defined(__i386__)
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Clock::time_point start = Clock::now();
    uint64_t first = __rdtsc();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    uint64_t last = __rdtsc();
    // Divides by the time that really passed, because a sleep may overrun the 500 ms asked for.
    // 1.2e9 ticks in 0.5 s give 2400 MHz. The whole measurement blocks its caller for a little
    // over half a second.
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return seconds > 0 ? static_cast<uint32_t>(static_cast<double>(last - first) / seconds / 1e6) : 0;
#else
    return 0;
#endif
}

// "1920x1080" → width and height.
bool parseMode(const std::string& mode, uint32_t& width, uint32_t& height)
{
    // Without an "x" the outputs are left untouched, so callers set them to 0 beforehand; with
    // one, both are written even when the result is false.
    size_t x = mode.find('x');
    if (x == std::string::npos)
        return false;
    width = toNumber(mode.substr(0, x));
    height = toNumber(mode.substr(x + 1));
    return width != 0 && height != 0;
}

// How many bits of a /proc/bus/input/devices bitmap ("B: KEY=...") are set in
// [first, last].
uint32_t bitsSet(const std::string& bitmap, uint32_t first, uint32_t last)
{
    // The bitmap is written as words of 64 bits, most significant word first.
    std::vector<uint64_t> words;
    size_t begin = 0;
    while (begin < bitmap.size()) {
        size_t end = bitmap.find(' ', begin);
        std::string word = bitmap.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        words.push_back(std::strtoull(word.c_str(), nullptr, 16));
        begin = end == std::string::npos ? bitmap.size() : end + 1;
    }
    // After the reversal words[0] holds bits 0 to 63, words[1] bits 64 to 127 and so on, which the
    // index arithmetic below relies on.
    std::reverse(words.begin(), words.end());
    uint32_t count = 0;
    // Both ends are included, and bits beyond the words given count as clear. For bit 0x110 (272)
    // the word is 272 / 64 = 4 and the shift 272 % 64 = 16, so "70000 0 0 0 0" has bits 16 to 18
    // of word 4 set and counts 3 in 0x110 to 0x117.
    for (uint32_t bit = first; bit <= last; ++bit)
        if (bit / 64 < words.size() && (words[bit / 64] >> (bit % 64)) & 1)
            ++count;
    return count;
}

} // namespace

std::string languageCode(const std::string& iso639)
{
    // A language outside the table is written as its own code, so "cy" stays "cy", while "" gives
    // the neutral "art".
    if (const Language* language = languageOf(iso639))
        return language->code;
    return iso639;
}

void describeProcessor(uint32_t level, uint32_t revision, std::string& family, uint32_t& model, uint32_t& stepping)
{
    // The revision packs the model in its high byte and the stepping in its low one: 0x9E0A gives
    // model 158 and stepping 10. Levels from 5 up keep these values; 3 and 4 recompute the model.
    uint32_t high = (revision >> 8) & 0xFF;
    uint32_t low = revision & 0xFF;
    model = high;
    stepping = low;
    switch (level) {
    case 3:
    case 4:
        family = level == 3 ? "386" : "486";
        // A high byte of 0xFF marks a second layout, with model and stepping in the two low
        // nibbles: 0xFFB0 gives model 11 - 10 = 1 and stepping 0.
        if (high == 0xFF) {
            model = ((revision >> 4) & 0x0F) - 10;
            stepping = revision & 0x0F;
        } else {
            // In the ordinary layout only the model is shifted: a high byte of 3 gives 68, and the
            // stepping remains the low byte.
            model = high + 65;
        }
        break;
    case 5:
        family = "Pentium";
        break;
    case 6:
        family = "PentiumPro";
        break;
    case 15:
        family = "Pentium4";
        break;
    default:
        // Also the result for level 0, which is what a /proc/cpuinfo without a "cpu family" line
        // leads to; model and stepping still carry the two bytes.
        family = "Unknown";
    }
}

// Runs every probe before it returns, so a new object is already filled. The sources are kept by
// reference, here and in devices_, and must outlive it, because the next... methods read from them
// again.
MachineInventory::MachineInventory(const SystemSources& sources) : sources_(sources), devices_(sources)
{
    machineIdentifier = loadMachineIdentifier();
    probeOperatingSystem();
    probeProcessor();
    // MemTotal is in kB and the conversion stops at the space before the unit: "2048 kB" becomes
    // 2048 * 1024 = 2097152 bytes. If the file cannot be read the member keeps its initial value.
    if (std::optional<std::string> meminfo = sources_.readFile("/proc/meminfo"))
        totalMemoryBytes = std::strtoull(cpuField(*meminfo, "MemTotal").c_str(), nullptr, 10) * 1024;
    probeGraphicsAdapters();
    probeDisplays();
    probeMouse();
    probeSoundCards();
    listFixedDrives();
    probeDefaultBrowser();
    keyboard = devices_.single(DeviceKind::Keyboard);
    cdRom = devices_.single(DeviceKind::CdRom);
    floppy = devices_.single(DeviceKind::Floppy);
    // Presence needs its own flag: single returns a default record when there is no device, so the
    // record alone does not tell the two cases apart.
    ieee1394Present = !devices_.collect(DeviceKind::Ieee1394).empty();
    ieee1394 = devices_.single(DeviceKind::Ieee1394);
    devices_.count(DeviceKind::Network, networkAdapters);
    devices_.count(DeviceKind::Usb, usbControllers);
    countPrinters();
    probeBios();
    devices_.count(DeviceKind::System, systemDevices);
    probeLocale();
    devices_.count(DeviceKind::Bluetooth, bluetoothDevices);
}

void MachineInventory::probeOperatingSystem()
{
    std::string release = sources_.readFile("/etc/os-release").value_or("");
    os.name = keyValue(release, "PRETTY_NAME");
    if (os.name.empty())
        os.name = keyValue(release, "NAME");
    if (os.name.empty())
        os.name = "Unknown";
    uint32_t kernel[4] = {0, 0, 0, 0};
    devices_.kernelVersion(kernel);
    // The kernel's third number is reported as the build: release 6.1.0 gives major 6, minor 1,
    // build 0.
    os.major = kernel[0];
    os.minor = kernel[1];
    os.build = kernel[2];
    // The order is the one POSIX gives for messages: LC_ALL, then LC_MESSAGES, then LANG, where an
    // empty variable counts as unset.
    std::string locale = sources_.environment("LC_ALL").value_or("");
    if (locale.empty())
        locale = sources_.environment("LC_MESSAGES").value_or("");
    if (locale.empty())
        locale = sources_.environment("LANG").value_or("");
    // Leaves just the language: "de_DE.UTF-8" becomes "de", and "C.UTF-8" becomes "C", which the
    // next test clears so that it is reported as neutral.
    std::string iso = locale.substr(0, locale.find_first_of("_.@"));
    if (iso == "C" || iso == "POSIX")
        iso.clear();
    os.language = languageCode(iso);
}

void MachineInventory::probeProcessor()
{
    std::string cpuinfo = sources_.readFile("/proc/cpuinfo").value_or("");
    // The first entry has no newline before it, so it is searched for without one; later entries
    // must start a line, which keeps the word inside some value from being counted.
    for (size_t at = cpuinfo.find("processor"); at != std::string::npos; at = cpuinfo.find("\nprocessor", at + 1))
        ++processor.count;
    std::string arch = sources_.readLine("/proc/sys/kernel/arch");
    processor.amd64 = arch == "x86_64";
    // Accepts i386 to i686. The length is tested first, so the index and substr that follow stay
    // within the text.
    processor.x86 = arch.size() == 4 && arch[0] == 'i' && arch.substr(2) == "86";
    processor.vendor = cpuField(cpuinfo, "vendor_id");
    std::string name = cpuField(cpuinfo, "model name");
    size_t first = name.find_first_not_of(" \t\r\n");
    size_t last = name.find_last_not_of(" \t\r\n");
    processor.name = first == std::string::npos ? std::string() : name.substr(first, last + 1 - first);
    processor.level = toNumber(cpuField(cpuinfo, "cpu family"));
    // Packs the pair the way describeProcessor unpacks it: model 158 and stepping 10 give 0x9E0A.
    // The masks keep a large stepping from spilling into the model byte.
    processor.revision =
        ((toNumber(cpuField(cpuinfo, "model")) & 0xFF) << 8) | (toNumber(cpuField(cpuinfo, "stepping")) & 0xFF);
    describeProcessor(processor.level, processor.revision, processor.family, processor.model, processor.stepping);
    processor.clockMhz = clockFromText(cpuField(cpuinfo, "cpu MHz"));
    // The sysfs file is in kHz, hence the division: 3600000 gives 3600 MHz.
    if (processor.clockMhz == 0)
        processor.clockMhz =
            toNumber(sources_.readLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) / 1000;
    // The last resort, as it is slow. It times the processor this program runs on, so it makes
    // sense only when the sources read the running system's own root and not some other tree.
    if (processor.clockMhz == 0 && sources_.root() == "/")
        processor.clockMhz = measureClockMhz();
}

std::vector<std::string> MachineInventory::graphicsCards() const
{
    std::vector<std::string> cards;
    // Takes "card0" but not a connector such as "card0-HDMI-A-1", nor other nodes such as
    // "renderD128".
    for (const std::string& name : sources_.listFolder("/sys/class/drm"))
        if (name.size() > 4 && name.rfind("card", 0) == 0 && name.find('-') == std::string::npos)
            cards.push_back(name);
    return cards;
}

void MachineInventory::probeGraphicsAdapters()
{
    graphics = GraphicsCard();
    graphicsCount = static_cast<uint32_t>(graphicsCards().size());
    graphicsCursor = 0;
    if (graphicsCount != 0)
        probeGraphicsAdapter();
}

void MachineInventory::probeGraphicsAdapter()
{
    graphics = GraphicsCard();
    std::vector<std::string> cards = graphicsCards();
    // The cards are listed anew on each probe, so the cursor is checked against the present list;
    // past its end the record keeps its defaults.
    if (graphicsCursor >= cards.size())
        return;
    std::string device = "/sys/class/drm/" + cards[graphicsCursor] + "/device";
    graphics.vendorId = hexNumber(sources_.readLine(device + "/vendor"));
    graphics.deviceId = hexNumber(sources_.readLine(device + "/device"));
    graphics.subsystemId = hexNumber(sources_.readLine(device + "/subsystem_device"));
    graphics.revision = hexNumber(sources_.readLine(device + "/revision"));
    PciNames names(sources_);
    // An id of 0 means none was read, as for a display device that is not on PCI; the description
    // then keeps its default instead of a lookup under a false id.
    if (graphics.vendorId != 0)
        graphics.description = names.device(graphics.vendorId, graphics.deviceId);
    std::string driver = sources_.linkName(device + "/driver");
    if (!driver.empty()) {
        graphics.driverName = driver;
        std::string version = sources_.readLine("/sys/module/" + driver + "/version");
        // Follows the rule of DeviceEnumeration::fillDriver: the module's own version, else the
        // kernel's.
        if (!version.empty())
            parseVersionText(version, graphics.driverVersion);
        else
            devices_.kernelVersion(graphics.driverVersion);
    }
    // Only some drivers publish their video memory (amdgpu's mem_info files).
    auto bytes = [&](const char* file) -> std::optional<uint64_t> {
        std::string text = sources_.readLine(device + "/" + file);
        // An absent file gives an empty optional, so unknown memory stays distinct from a reported
        // 0.
        if (text.empty())
            return std::nullopt;
        return std::strtoull(text.c_str(), nullptr, 10);
    };
    graphics.totalMemory = bytes("mem_info_vram_total");
    // There is no separate figure for textures or 3D, so both repeat the total; only plain
    // surfaces get their own, the part of video memory the processor can reach.
    graphics.localTextureMemory = graphics.totalMemory;
    graphics.local3DMemory = graphics.totalMemory;
    graphics.localPlainSurfaceMemory = bytes("mem_info_vis_vram_total");
}

void MachineInventory::nextGraphicsCard()
{
    if (graphicsCount == 0)
        return;
    // The test above is needed for the modulo as well: with no cards it would divide by zero. From
    // the last card the cursor returns to 0.
    graphicsCursor = (graphicsCursor + 1) % graphicsCount;
    probeGraphicsAdapter();
}

void MachineInventory::probeDisplays()
{
    bool first = true;
    uint32_t firstWidth = 0, firstHeight = 0;
    for (const std::string& name : sources_.listFolder("/sys/class/drm")) {
        // Only connectors have a dash after the card's name; the card's own entry is skipped.
        if (name.rfind("card", 0) != 0 || name.find('-') == std::string::npos)
            continue;
        std::string folder = "/sys/class/drm/" + name;
        if (sources_.readLine(folder + "/status") != "connected")
            continue;
        uint32_t width = 0, height = 0;
        // The result is ignored on purpose of the count: a connected display without a readable
        // mode is still counted, with width and height 0.
        parseMode(sources_.readLine(folder + "/modes"), width, height);
        ++displays.count;
        // Treats the displays as standing side by side: 1920x1080 and 1280x1024 give a virtual
        // 3200x1080, and sameFormat becomes false.
        displays.virtualWidth += width;
        displays.virtualHeight = std::max(displays.virtualHeight, height);
        if (first) {
            first = false;
            firstWidth = width;
            firstHeight = height;
            displays.width = width;
            displays.height = height;
            // The EDID gives the screen's size in centimetres at bytes 21 and 22.
            std::string edid = sources_.readFile(folder + "/edid").value_or("");
            // Byte 22 is read, so at least 23 bytes are needed. The casts keep bytes of 128 and
            // more from turning negative where char is signed; times 10 turns centimetres into
            // millimetres, so 60 gives 600.
            if (edid.size() >= 23) {
                displays.physicalWidth = static_cast<unsigned char>(edid[21]) * 10u;
                displays.physicalHeight = static_cast<unsigned char>(edid[22]) * 10u;
            }
        } else if (width != firstWidth || height != firstHeight) {
            displays.sameFormat = false;
        }
    }
    // The X screens are used only when no connector was counted; otherwise the same monitors would
    // be added twice.
    if (displays.count != 0)
        return;
    // No DRM connector (a virtual or remote X session): the running display's monitors.
    for (const SystemSources::Screen& screen : sources_.screens()) {
        ++displays.count;
        displays.virtualWidth += screen.width;
        displays.virtualHeight = std::max(displays.virtualHeight, screen.height);
        // The count was just raised, so 1 marks the first screen; its size then serves as the
        // measure for the later ones.
        if (displays.count == 1) {
            displays.width = screen.width;
            displays.height = screen.height;
            displays.physicalWidth = screen.widthMm;
            displays.physicalHeight = screen.heightMm;
        } else if (screen.width != displays.width || screen.height != displays.height) {
            displays.sameFormat = false;
        }
    }
}

void MachineInventory::probeMouse()
{
    for (const std::string& block : inputDeviceBlocks(sources_)) {
        std::string handlers = " " + keyValue(block, "H: Handlers") + " ";
        // Matches the start of a word, because the handler carries a number, as in "mouse0". The
        // padding added above lets it match as the first word too.
        if (handlers.find(" mouse") == std::string::npos)
            continue;
        // Buttons are the keys BTN_LEFT (0x110) to BTN_TASK (0x117); the wheel is REL_WHEEL.
        mouse.buttons = bitsSet(keyValue(block, "B: KEY"), 0x110, 0x117);
        // Asks for the single bit 8: "B: REL=903" is 0x903, which contains 0x100, so there is a
        // wheel.
        mouse.wheel = bitsSet(keyValue(block, "B: REL"), 8, 8) == 1;
        // The first device with a mouse handler decides; without this, later ones would overwrite
        // it.
        return;
    }
}

void MachineInventory::probeSoundCards()
{
    sound = SoundCard();
    soundCount = 0;
    soundCursor = 0;
    // Lines " 0 [PCH            ]: HDA-Intel - HDA Intel PCH", each followed by its long
    // name; like the enumeration of sound devices, the last card is the one described.
    std::string cards = sources_.readFile("/proc/asound/cards").value_or("");
    size_t begin = 0;
    while (begin < cards.size()) {
        size_t end = cards.find('\n', begin);
        std::string line = cards.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        begin = end == std::string::npos ? cards.size() : end + 1;
        // Present only on a card's first line, so the line with the long name is skipped.
        size_t colon = line.find("]: ");
        if (colon == std::string::npos)
            continue;
        std::string rest = line.substr(colon + 3);
        // The spaces matter: "HDA-Intel - HDA Intel PCH" splits into "HDA-Intel" and "HDA Intel
        // PCH", and the hyphen inside the module name is left alone.
        size_t dash = rest.find(" - ");
        sound.module = dash == std::string::npos ? rest : rest.substr(0, dash);
        sound.description = dash == std::string::npos ? rest : rest.substr(dash + 3);
        devices_.kernelVersion(sound.version);
        // Set, not added to: each card overwrites the one before, so the count stays 1 however
        // many there are.
        soundCount = 1;
    }
}

void MachineInventory::nextSoundCard()
{
    // At most one card is described; advancing it changes nothing.
}

void MachineInventory::listFixedDrives()
{
    driveRoots.clear();
    driveCount = 0;
    driveCursor = 0;
    drive = FixedDrive();
    std::string mounts = sources_.readFile("/proc/mounts").value_or("");
    size_t begin = 0;
    while (begin < mounts.size()) {
        size_t end = mounts.find('\n', begin);
        std::string line = mounts.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        begin = end == std::string::npos ? mounts.size() : end + 1;
        size_t a = line.find(' ');
        // The search for the second space runs only if the first was found; a line without both
        // has no mount point and is skipped.
        size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos)
            continue;
        std::string device = line.substr(0, a);
        std::string mountPoint = line.substr(a + 1, b - a - 1);
        // Drops file systems without a device node, such as proc and tmpfs, and loop devices,
        // which are backed by files.
        if (device.rfind("/dev/", 0) != 0 || device.rfind("/dev/loop", 0) == 0)
            continue;
        // A fixed drive is a block device the kernel does not call removable (its
        // partitions ask their disk).
        std::string block = device.substr(5);
        std::string removable = sources_.readLine("/sys/class/block/" + block + "/removable");
        // A partition has no such file of its own. /sys/class/block/sda1 is a link into its disk's
        // folder, so ".." leads to sda. When neither file can be read the drive counts as fixed.
        if (removable.empty())
            removable = sources_.readLine("/sys/class/block/" + block + "/../removable");
        if (removable == "1")
            continue;
        // Several mounts can be stacked on one mount point; it is listed once, and the order of
        // /proc/mounts is kept.
        if (std::find(driveRoots.begin(), driveRoots.end(), mountPoint) != driveRoots.end())
            continue;
        driveRoots.push_back(mountPoint);
    }
    driveCount = static_cast<uint32_t>(driveRoots.size());
    if (driveCount != 0)
        probeFixedDrive();
}

void MachineInventory::probeFixedDrive()
{
    drive = FixedDrive();
    if (driveCursor >= driveRoots.size())
        return;
    drive.rootPath = driveRoots[driveCursor];
    drive.type = "Fixed";
    drive.fileSystem = "Unknown";
    std::string mounts = sources_.readFile("/proc/mounts").value_or("");
    // The spaces on both sides tie the match to the whole field, so "/" does not match within
    // "/home".
    std::string needle = " " + drive.rootPath + " ";
    size_t at = mounts.find(needle);
    if (at != std::string::npos) {
        size_t typeBegin = at + needle.size();
        // The type is the field after the mount point: in "/dev/sda1 / ext4 rw" it runs from
        // behind the needle to the next space, giving "ext4".
        drive.fileSystem = mounts.substr(typeBegin, mounts.find(' ', typeBegin) - typeBegin);
    }
    if (std::optional<SystemSources::VolumeSpace> space = sources_.volumeSpace(drive.rootPath)) {
        // Shifting by 20 divides by 1048576 and rounds down, so 1 GiB gives 1024. If the space
        // cannot be taken, both sizes keep their defaults.
        drive.sizeMb = space->totalBytes >> 20;
        drive.freeMb = space->totalFreeBytes >> 20;
    }
}

void MachineInventory::nextFixedDrive()
{
    if (driveCount == 0)
        return;
    driveCursor = (driveCursor + 1) % driveCount;
    probeFixedDrive();
}

void MachineInventory::probeDefaultBrowser()
{
    // The handler of http: links: $BROWSER, else the desktop's default application.
    std::string command = sources_.environment("BROWSER").value_or("");
    // BROWSER may list several commands separated by colons; the first is taken. Without a colon
    // the whole text stays.
    command = command.substr(0, command.find(':'));
    if (command.empty()) {
        std::string home = sources_.environment("XDG_CONFIG_HOME").value_or("");
        if (home.empty())
            home = sources_.environment("HOME").value_or("") + "/.config";
        // The user's own list comes before the system's, and the search ends at the first that
        // names a handler. An entry may hold several, as in "a.desktop;b.desktop;", of which the
        // first is the preferred one.
        for (const std::string& list :
             {home + "/mimeapps.list", std::string("/usr/share/applications/mimeapps.list")}) {
            command = keyValue(sources_.readFile(list).value_or(""), "x-scheme-handler/http");
            command = command.substr(0, command.find(';'));
            if (!command.empty())
                break;
        }
    }
    if (command.empty()) {
        browserName = "Unknown";
        browserVersion.clear();
        return;
    }
    std::string lowered = lowerAscii(command);
    if (lowered.find("firefox") != std::string::npos) {
        browserName = "Mozilla Firefox";
        // The version comes from the installed application's ini file, the first of the two that
        // has one; if neither does, browserVersion is left as it was.
        for (const char* ini : {"/usr/lib/firefox-esr/application.ini", "/usr/lib/firefox/application.ini"}) {
            std::string version = keyValue(sources_.readFile(ini).value_or(""), "Version");
            if (!version.empty()) {
                browserVersion = version;
                break;
            }
        }
    } else {
        browserName = command;
        browserVersion.clear();
    }
}

std::vector<std::string> MachineInventory::printerNames() const
{
    std::vector<std::string> names;
    std::string text = sources_.readFile("/etc/cups/printers.conf").value_or("");
    // Both tags begin with "<", so "<Printer " does not match inside "<DefaultPrinter " and no
    // section is taken twice. The name is what stands between the tag and ">": "<Printer Office>"
    // gives "Office".
    for (const char* tag : {"<Printer ", "<DefaultPrinter "})
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
            names.push_back(text.substr(at + std::strlen(tag), text.find('>', at) - at - std::strlen(tag)));
    // A fixed order matters because the cursor is an index into a list that is rebuilt on each
    // probe; sorting also mixes the default printer in with the others.
    std::sort(names.begin(), names.end());
    return names;
}

void MachineInventory::countPrinters()
{
    printerCount = static_cast<uint32_t>(printerNames().size());
    printerCursor = 0;
    printer = Printer();
    if (printerCount != 0)
        probePrinter();
}

void MachineInventory::probePrinter()
{
    printer = Printer();
    std::vector<std::string> names = printerNames();
    if (printerCursor >= names.size())
        return;
    std::string text = sources_.readFile("/etc/cups/printers.conf").value_or("");
    for (const char* tag : {"<Printer ", "<DefaultPrinter "}) {
        // The closing ">" makes the name match whole, so "Office" does not find "Office2". Both
        // tags are tried, since the sorted list no longer tells which one a name came from.
        size_t at = text.find(tag + names[printerCursor] + ">");
        if (at == std::string::npos)
            continue;
        std::string section = text.substr(at, text.find("</", at) - at);
        // The newline ties the key to the start of a line. It is part of the 11 characters skipped
        // below, so "MakeModel Generic PDF" gives "Generic PDF".
        size_t model = section.find("\nMakeModel ");
        if (model != std::string::npos)
            printer.driver = section.substr(model + 11, section.find('\n', model + 1) - model - 11);
        printer.processor = "CUPS";
        printer.dataType = "RAW";
        return;
    }
}

void MachineInventory::nextPrinter()
{
    if (printerCount == 0)
        return;
    printerCursor = (printerCursor + 1) % printerCount;
    probePrinter();
}

void MachineInventory::probeBios()
{
    const std::string dmi = "/sys/class/dmi/id/";
    std::string vendor = sources_.readLine(dmi + "bios_vendor");
    std::string version = sources_.readLine(dmi + "bios_version");
    if (!vendor.empty())
        bios.systemDescription = vendor;
    if (!version.empty())
        bios.systemVersion = version;
    std::string date = sources_.readLine(dmi + "bios_date");
    // Skipped for an empty date because parsing "" would still write a 0 into the month.
    if (!date.empty())
        parseDateText(date, bios.systemDay, bios.systemMonth, bios.systemYear);
}

void MachineInventory::probeLocale()
{
    std::string locale = sources_.environment("LC_ALL").value_or("");
    if (locale.empty())
        locale = sources_.environment("LANG").value_or("");
    std::string iso = locale.substr(0, locale.find_first_of("_.@"));
    std::string codeset = lowerAscii(locale.find('.') == std::string::npos ? "" : locale.substr(locale.find('.') + 1));
    // Removes a modifier: "de_DE.UTF-8@euro" gives the codeset "utf-8", already in lower case for
    // the comparisons below.
    codeset = codeset.substr(0, codeset.find('@'));
    // Windows numbers for the character sets a Linux locale names.
    uint32_t page = codeset == "utf-8" || codeset == "utf8"            ? 65001
                    : codeset == "iso-8859-1" || codeset == "iso88591" ? 28591
                                                                       : 20127;
    // The qualifier is needed, as the local string hides the member of the same name. A locale
    // without a codeset, or with one not compared above, gets 20127.
    this->locale.oem = page;
    this->locale.ansi = page;
    // The C locale, like an unset one, finds the neutral row: its names read "Neutral" and its
    // iso3 is "art", while the empty iso makes iso2 fall back to "en".
    const Language* language = languageOf(iso == "C" || iso == "POSIX" ? "" : iso);
    if (!language)
        language = &kLanguages[9]; // the C locale's messages are English
    this->locale.display = language->english;
    this->locale.english = language->english;
    this->locale.native = language->english;
    this->locale.iso2 = *language->iso ? language->iso : "en";
    this->locale.iso3 = language->code;
}

void MachineInventory::nextNetworkAdapter()
{
    // Like the three methods below, this moves the cursor and reads the devices again, replacing
    // the current record; an empty list is left as it is.
    devices_.next(DeviceKind::Network, networkAdapters);
}

void MachineInventory::nextUsbController()
{
    devices_.next(DeviceKind::Usb, usbControllers);
}

void MachineInventory::nextBluetoothDevice()
{
    devices_.next(DeviceKind::Bluetooth, bluetoothDevices);
}

void MachineInventory::nextSystemDevice()
{
    devices_.next(DeviceKind::System, systemDevices);
}

} // namespace ZSetup
