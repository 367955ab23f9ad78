// The requirement report's writer: the escaping of the machine's texts for XML, the
// element writer, then one section writer for each report option, and
// writeRequirementReport walking the options in the order they were given.
#include "RequirementReport.h"

#include "ProductSettings.h"

namespace ZSetup {
namespace {

// The length of the UTF-8 sequence at `at` when it is a character XML holds (well-formed
// UTF-8: shortest form, no surrogate, at most U+10FFFF; no control character other than
// tab, line feed and carriage return; neither U+FFFE nor U+FFFF), or 0.
size_t xmlCharacterLength(std::string_view text, size_t at)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : (lead & 0xF0) == 0xE0        ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    if (lead < 0x20)
        return lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
    unsigned char second = length > 1 ? byte(at + 1) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90) || (lead == 0xEF && second == 0xBF && byte(at + 2) >= 0xBE))
        return 0;
    return length;
}

// Text for XML character data and attribute values: markup characters escaped, and
// what XML cannot hold at all (a NUL or another control character, bytes that are no
// UTF-8) replaced by U+FFFD, so that any name the machine reports keeps the document
// well-formed and whole.
std::string escaped(std::string_view text)
{
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default: {
            size_t length = xmlCharacterLength(text, i);
            if (length == 0) {
                out += kReplacement;
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        }
        ++i;
    }
    return out;
}

std::string number(std::optional<uint64_t> value)
{
    return value ? formatDecimal(*value) : "unknown";
}

class Writer {
public:
    Writer()
    {
        line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        line("<?xml-stylesheet type=\"text/xsl\" href=\"syscheck.xsl\"?>");
    }

    void open(const char* tag, const char* attribute = nullptr, std::string_view value = {})
    {
        std::string text = std::string("<") + tag;
        if (attribute)
            text += std::string(" ") + attribute + "=\"" + escaped(value) + "\"";
        line(text + ">");
        tags_.push_back(tag);
    }
    void map(std::string_view name) { open("Map", "name", name); }
    void list(std::string_view name) { open("List", "name", name); }
    void member() { open("Map"); }
    void close()
    {
        std::string tag = tags_.back();
        tags_.pop_back();
        line("</" + tag + ">");
    }

    void leaf(const char* type, std::string_view name, std::string_view value)
    {
        line(std::string("<") + type + " name=\"" + escaped(name) + "\">" + escaped(value) + "</" + type + ">");
    }
    void string(std::string_view name, std::string_view value) { leaf("String", name, value); }
    void integer(std::string_view name, uint64_t value) { leaf("Integer", name, formatDecimal(value)); }
    void integerText(std::string_view name, std::string_view value) { leaf("Integer", name, value); }
    void boolean(std::string_view name, bool value) { leaf("Bool", name, value ? "True" : "False"); }

    void version(const uint32_t (&parts)[4])
    {
        map("Version");
        integer("Major", parts[0]);
        integer("Minor", parts[1]);
        integer("Product", parts[2]);
        integer("Build", parts[3]);
        close();
    }
    void date(uint32_t day, uint32_t month, uint32_t year)
    {
        map("Date");
        integer("Day", day);
        integer("Month", month);
        integer("Year", year);
        close();
    }
    void driver(const DriverRecord& record)
    {
        map("Driver");
        string("Name", record.driver);
        string("Provider", record.provider);
        string("Description", record.description);
        version(record.version);
        date(record.day, record.month, record.year);
        close();
    }

    WText finish() { return utf8ToWide(text_); }

private:
    void line(const std::string& text)
    {
        text_.append(2 * tags_.size(), ' ');
        text_ += text;
        text_ += '\n';
    }

    std::string text_;
    std::vector<std::string> tags_;
};

void processors(Writer& w, const MachineInventory& m)
{
    w.list("Processors");
    for (uint32_t i = 0; i < std::max(m.processor.count, 1u); ++i) {
        w.member();
        w.string("Architecture", m.processor.x86 ? "x86" : m.processor.amd64 ? "amd64" : "Unknown");
        w.integer("MaxClockSpeed", m.processor.clockMhz);
        w.string("Manufacturer", m.processor.vendor);
        w.string("Name", m.processor.name);
        w.integerText("Family", m.processor.family);
        w.integer("Level", m.processor.level);
        w.integer("Revision", m.processor.revision);
        w.integer("Model", m.processor.model);
        w.integer("Stepping", m.processor.stepping);
        w.close();
    }
    w.close();
}

void graphicsCards(Writer& w, MachineInventory& m)
{
    w.list("GraphicsCards");
    for (uint32_t i = 0; i < std::max(m.graphicsCount, 1u); ++i) {
        const GraphicsCard& card = m.graphics;
        w.member();
        w.string("Name", card.description);
        w.map("ChipsetID");
        w.integerText("Vendor", formatHex(card.vendorId));
        w.integerText("Device", formatHex(card.deviceId));
        w.integerText("SubSys", formatHex(card.subsystemId));
        w.integer("Revision", card.revision);
        w.close();
        w.integerText("Memory", number(card.totalMemory));
        w.integerText("LocalTextureMemory", number(card.localTextureMemory));
        w.integerText("LocalPlainSurfaceMemory", number(card.localPlainSurfaceMemory));
        w.integerText("Local3DMemory", number(card.local3DMemory));
        w.map("Driver");
        w.string("Name", card.driverName);
        w.version(card.driverVersion);
        w.close();
        w.close();
        m.nextGraphicsCard();
    }
    w.close();
}

void soundCards(Writer& w, MachineInventory& m)
{
    w.list("Soundcards");
    for (uint32_t i = 0; i < m.soundCount; ++i) {
        w.member();
        w.string("Name", m.sound.description);
        w.map("Driver");
        w.string("Name", m.sound.module);
        w.version(m.sound.version);
        w.close();
        w.close();
        m.nextSoundCard();
    }
    w.close();
}

void fixedDrives(Writer& w, MachineInventory& m)
{
    w.list("FixedDrives");
    for (uint32_t i = 0; i < m.driveCount; ++i) {
        w.member();
        w.string("Name", m.drive.rootPath);
        w.string("Type", m.drive.type);
        w.string("FileSystem", m.drive.fileSystem);
        w.integer("SizeMB", m.drive.sizeMb);
        w.integer("FreeSpaceMB", m.drive.freeMb);
        w.close();
        m.nextFixedDrive();
    }
    w.close();
}

void monitors(Writer& w, const MachineInventory& m)
{
    w.list("Monitors");
    w.integer("Count", m.displays.count);
    w.boolean("AllTheSame", m.displays.sameFormat);
    w.integer("Width", m.displays.virtualWidth);
    w.integer("Height", m.displays.virtualHeight);
    w.member();
    w.integer("Width", m.displays.width);
    w.integer("Height", m.displays.height);
    w.integer("PhysicalWidth", m.displays.physicalWidth);
    w.integer("PhysicalHeight", m.displays.physicalHeight);
    w.close();
    w.close();
}

void software(Writer& w, const MachineInventory& m)
{
    w.map("Software");
    w.map("OperatingSystem");
    w.string("Name", m.os.name);
    w.string("ServicePack", m.os.servicePack);
    w.map("Version");
    w.integer("Major", m.os.major);
    w.integer("Minor", m.os.minor);
    w.integer("Build", m.os.build);
    w.close();
    w.string("Language", m.os.language);
    w.close();
    w.map("DirectX");
    w.boolean("Present", m.directXPresent);
    if (m.directXPresent)
        w.integer("Variant", m.directXVariant);
    w.close();
    w.map("DefaultBrowser");
    w.string("Name", m.browserName);
    w.string("Version", m.browserVersion);
    w.close();
    w.map(".net");
    w.boolean("Present", m.dotNetPresent);
    if (m.dotNetPresent)
        w.string("Variant", m.dotNetVersion);
    w.close();
    w.close();
}

void input(Writer& w, const MachineInventory& m)
{
    w.list("Input");
    w.open("Map", "type", "Mouse");
    w.integer("NumberOfButtons", m.mouse.buttons);
    w.boolean("Wheel", m.mouse.wheel);
    w.string("Hand", m.mouse.swapped ? "Left" : "Right");
    w.close();
    w.open("Map", "type", "Keyboard");
    w.string("Description", m.keyboard.description);
    w.driver(m.keyboard.driver);
    w.close();
    w.close();
}

void removableDrives(Writer& w, const MachineInventory& m)
{
    w.list("RemoveableMedia");
    w.map("CDROM");
    w.string("Name", m.cdRom.name);
    w.string("Description", m.cdRom.description);
    w.driver(m.cdRom.driver);
    w.close();
    w.map("Floppy");
    w.string("Description", m.floppy.description);
    w.driver(m.floppy.driver);
    w.close();
    w.close();
}

// A list of devices, walked from its cursor and left there.
template <typename Next>
void deviceMembers(Writer& w, const DeviceList& list, bool withType, Next next)
{
    for (uint32_t i = 0; i < list.count; ++i) {
        w.member();
        w.string("Description", list.current.description);
        w.string("Manufacturer", list.current.manufacturer);
        if (withType)
            w.string("Type", list.current.type);
        w.driver(list.current.driver);
        w.close();
        next();
    }
}

void connections(Writer& w, MachineInventory& m)
{
    w.list("Connections");
    w.map("1394");
    w.boolean("Present", m.ieee1394Present);
    if (m.ieee1394Present) {
        w.string("Description", m.ieee1394.description);
        w.string("Manufacturer", m.ieee1394.manufacturer);
        w.driver(m.ieee1394.driver);
    }
    w.close();
    w.map("Bluetooth");
    w.boolean("Present", m.bluetoothDevices.count > 0);
    if (m.bluetoothDevices.count > 0) {
        w.list("Devices");
        deviceMembers(w, m.bluetoothDevices, false, [&] { m.nextBluetoothDevice(); });
        w.close();
    }
    w.close();
    w.map("USB");
    w.boolean("Present", m.usbControllers.count > 0);
    if (m.usbControllers.count > 0) {
        w.list("Devices");
        deviceMembers(w, m.usbControllers, true, [&] { m.nextUsbController(); });
        w.close();
    }
    w.close();
    for (uint32_t i = 0; i < m.networkAdapters.count; ++i) {
        const DeviceInfo& adapter = m.networkAdapters.current;
        w.member();
        w.string("Name", adapter.classText);
        w.string("Description", adapter.description);
        w.string("Manufacturer", adapter.manufacturer);
        w.driver(adapter.driver);
        w.close();
        m.nextNetworkAdapter();
    }
    w.close();
}

void printers(Writer& w, MachineInventory& m)
{
    w.list("Printers");
    for (uint32_t i = 0; i < m.printerCount; ++i) {
        w.member();
        w.string("Driver", m.printer.driver);
        w.string("DataType", m.printer.dataType);
        w.string("Processor", m.printer.processor);
        w.close();
        m.nextPrinter();
    }
    w.close();
}

void bios(Writer& w, const MachineInventory& m)
{
    w.list("BIOS");
    w.map("System");
    w.string("Description", m.bios.systemDescription);
    w.string("Version", m.bios.systemVersion);
    w.date(m.bios.systemDay, m.bios.systemMonth, m.bios.systemYear);
    w.close();
    w.map("Video");
    w.string("Version", m.bios.videoVersion);
    w.date(m.bios.videoDay, m.bios.videoMonth, m.bios.videoYear);
    w.close();
    w.close();
}

void systemDevices(Writer& w, MachineInventory& m)
{
    w.list("System");
    deviceMembers(w, m.systemDevices, false, [&] { m.nextSystemDevice(); });
    w.close();
}

void localization(Writer& w, const MachineInventory& m)
{
    w.map("Localization");
    w.map("Codepage");
    w.integer("OEM", m.locale.oem);
    w.integer("ANSI", m.locale.ansi);
    w.integer("EBCDIC", m.locale.ebcdic);
    w.integer("Mac", m.locale.mac);
    w.close();
    w.map("Language");
    w.string("Display", m.locale.display);
    w.string("English", m.locale.english);
    w.string("Native", m.locale.native);
    w.string("ISO2", m.locale.iso2);
    w.string("ISO3", m.locale.iso3);
    w.close();
    w.close();
}

void section(Writer& w, MachineInventory& m, const std::string& token)
{
    if (token == "win32://cpus")
        processors(w, m);
    else if (token == "directx://videocards")
        graphicsCards(w, m);
    else if (token == "win32://soundcards")
        soundCards(w, m);
    else if (token == "win32://fixeddrives")
        fixedDrives(w, m);
    else if (token == "win32://monitors")
        monitors(w, m);
    else if (token == "win32://memory") {
        w.map("Computer");
        w.integer("Memory", m.totalMemoryBytes);
        w.close();
    } else if (token == "win32directx://software")
        software(w, m);
    else if (token == "win32://input")
        input(w, m);
    else if (token == "win32://removabledrives")
        removableDrives(w, m);
    else if (token == "win32://connections")
        connections(w, m);
    else if (token == "win32://printers")
        printers(w, m);
    else if (token == "bios://system")
        bios(w, m);
    else if (token == "win32://system")
        systemDevices(w, m);
    else if (token == "win32://localization")
        localization(w, m);
    else if (token.rfind("registry://", 0) == 0) {
        std::string key = token.substr(11);
        w.map("RegistryKey");
        w.string("Key", key);
        w.string("Value", readRegistryValueText(key));
        w.close();
    } else {
        w.map("UnknownOption");
        w.string("Name", token);
        w.close();
    }
}

} // namespace

std::vector<std::string> splitOptions(std::string_view options)
{
    std::vector<std::string> tokens;
    size_t begin = 0;
    while (begin < options.size()) {
        size_t end = options.find_first_of("; ", begin);
        if (end == std::string_view::npos)
            end = options.size();
        if (end > begin)
            tokens.emplace_back(options.substr(begin, end - begin));
        begin = end + 1;
    }
    return tokens;
}

WText writeRequirementReport(MachineInventory& inventory, const ReportRequest& request)
{
    Writer w;
    w.member();
    w.map("Version");
    w.integer("Major", 1);
    w.integer("Minor", 7);
    w.integer("Product", 10862);
    w.integer("Build", 0);
    w.close();
    w.map("Application");
    w.string("Name", request.applicationName);
    w.map("Version");
    w.integer("Major", request.major);
    w.integer("Minor", request.minor);
    w.integer("Product", request.product);
    w.close();
    w.string("Language", request.language);
    if (request.extras)
        w.string("Extras", request.extras);
    w.close();
    for (const std::string& token : splitOptions(request.options))
        section(w, inventory, token);
    w.map("ZSetup");
    w.string("Platform", "linux");
    w.string("Purpose", "install");
    w.string("Snowflake", inventory.machineIdentifier);
    w.close();
    w.close();
    return w.finish();
}

} // namespace ZSetup
