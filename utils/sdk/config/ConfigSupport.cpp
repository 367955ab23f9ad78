#include "ConfigSupport.h"

#include <string.h>

#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/String.h"

namespace ZUtils {

void copyConfigText(const char* text, uint32_t length, char* buffer, uint32_t* size)
{
    const uint32_t needed = length + 1;
    if (!buffer) {
        *size = needed;
        return;
    }
    if (*size == 0)
        return;
    const uint32_t count = needed < *size ? needed : *size;
    memcpy(buffer, text, count);
    if (count == *size)
        buffer[count - 1] = '\0';
    *size = count;
}

void forEachCollected(Unknown* collector, const std::function<void(Unknown* item)>& visit)
{
    Ptr<EnumUnknown> items;
    if (!collector || failed(items.query(collector)))
        return;
    forEachItem(items.get(), visit);
}

namespace {

Result copyValue(ConfigEntry* source, ConfigEntry* target, const char* valueName)
{
    uint32_t number;
    if (succeeded(source->getUInt(valueName, &number)))
        return target->setUInt(valueName, number);
    uint32_t size = 0;
    Result result = source->getString(valueName, nullptr, &size);
    if (failed(result))
        return result;
    Allocator* allocator = CAllocator::theAllocator();
    char* text = static_cast<char*>(allocator->allocate(size));
    if (!text)
        return raiseError(kFailure, "Not enough memory to import a configuration value");
    result = source->getString(valueName, text, &size);
    if (succeeded(result))
        result = target->setString(valueName, text);
    allocator->free(text);
    return result;
}

} // namespace

Result importConfigEntry(ConfigHost* target, ConfigEntry* source, const char* parentPath)
{
    Ptr<Unknown> children;
    Ptr<Unknown> valueNames;
    Result result = source->getChildren(children.put());
    if (failed(result))
        return result;
    result = source->getValueNames(valueNames.put());
    if (failed(result))
        return result;

    String targetPath;
    if (parentPath && *parentPath) {
        targetPath = parentPath;
        targetPath += ".";
    }
    targetPath += source->name();
    Ptr<ConfigEntry> copy;
    result = target->openEntry(targetPath.utf8(), true, copy.put());
    if (failed(result))
        return result;

    Ptr<EnumString> names;
    if (succeeded(names.query(valueNames.get()))) {
        forEachItem(names.get(), [&](const char* name) {
            result = copyValue(source, copy.get(), name);
            return succeeded(result);
        });
        if (failed(result))
            return result;
    }
    forEachCollected(children.get(), [&](Unknown* item) {
        Ptr<ConfigEntry> child;
        if (succeeded(result) && succeeded(child.query(item)))
            result = importConfigEntry(target, child.get(), targetPath.utf8());
    });
    return failed(result) ? result : kSuccess;
}

Result readConfigInt(ConfigHost* config, const char* section, const char* key, int* out)
{
    if (!config)
        return kFailure;
    Ptr<ConfigEntry> entry;
    Result result = config->openEntry(section, false, entry.put());
    if (failed(result))
        return result;
    uint32_t value;
    result = entry->getUInt(key, &value);
    if (succeeded(result))
        *out = static_cast<int>(value);
    return result;
}

} // namespace ZUtils
