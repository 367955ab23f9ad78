#include "LogConfigValues.h"

#include "zutils/Config.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/String.h"

namespace ZUtils::LogConfigValues {

namespace {

Ptr<ConfigEntry> openSection(const char* path, bool create)
{
    Ptr<ConfigEntry> entry;
    CDefaultConfig::theConfig()->openEntry(path, create, entry.put());
    return entry;
}

bool readUInt(const char* section, const char* name, uint32_t& value)
{
    Ptr<ConfigEntry> entry = openSection(section, false);
    return entry && succeeded(entry->getUInt(name, &value));
}

String categorySection(const char* name)
{
    String section("ZSDK.Log.Category.");
    section += name;
    return section;
}

Result writeCategoryValue(const char* name, const char* valueName, uint32_t value)
{
    Ptr<ConfigEntry> entry = openSection(categorySection(name).utf8(), true);
    return entry ? entry->setUInt(valueName, value) : lastError();
}

} // namespace

bool debugBreakRequested()
{
    int value = 0;
    return succeeded(readConfigInt(CDefaultConfig::theConfig(), "ZSDK", "DebugBreak", &value)) && value != 0;
}

bool readGlobalLevel(uint32_t& level)
{
    return readUInt("ZSDK.Log", "Level", level);
}

bool readGlobalVerbosity(uint32_t& verbosity)
{
    return readUInt("ZSDK.Log", "Verbosity", verbosity);
}

bool readLoggerSetting(String& logger)
{
    Ptr<ConfigEntry> entry = openSection("ZSDK.Log", false);
    char text[1025];
    uint32_t size = sizeof text;
    if (!entry || failed(entry->getString("Logger", text, &size)))
        return false;
    logger = String(text);
    return true;
}

bool readCategory(const char* name, uint32_t& level, uint32_t& verbosity)
{
    Ptr<ConfigEntry> entry = openSection(categorySection(name).utf8(), false);
    if (!entry || failed(entry->getUInt("level", &level)))
        return false;
    if (failed(entry->getUInt("verbosity", &verbosity)))
        verbosity = 0;
    return true;
}

Result writeCategoryLevel(const char* name, uint32_t level)
{
    return writeCategoryValue(name, "level", level);
}

Result writeCategoryVerbosity(const char* name, uint32_t verbosity)
{
    return writeCategoryValue(name, "verbosity", verbosity);
}

void removeCategory(const char* name)
{
    if (Ptr<ConfigEntry> categories = openSection("ZSDK.Log.Category", false))
        categories->removeChild(name);
}

void forEachStoredCategory(const std::function<void(const char*)>& visit)
{
    Ptr<ConfigEntry> categories = openSection("ZSDK.Log.Category", false);
    Ptr<Unknown> children;
    if (!categories || failed(categories->getChildren(children.put())))
        return;
    Ptr<EnumUnknown> items;
    if (failed(items.query(children.get())))
        return;
    forEachOffering<ConfigEntry>(items.get(), [&](ConfigEntry* category) { visit(category->name()); });
}

} // namespace ZUtils::LogConfigValues
