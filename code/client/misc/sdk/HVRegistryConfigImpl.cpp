/*
 * Reads and writes named integers and strings in sections of the default configuration store,
 * opening the section anew on each call. Setters create a section that doesn't exist and getters
 * don't, so asking for a value leaves no empty section behind. Failures of any sort come back as
 * false.
 */
#include "HVRegistryConfigImpl.h"

#include "zutils/Config.h"

namespace HV {

namespace {

// The section's entry (made when `create`), or null.
ZUtils::Ptr<ZUtils::ConfigEntry> openSection(const char* section, bool create)
{
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    ZUtils::CDefaultConfig config;
    // A missing store, a null section and a failed open all end as a null entry, the one case
    // callers test for.
    if (!config || !section || ZUtils::failed(config->openEntry(section, create, entry.put())))
        entry = nullptr;
    return entry;
}

} // namespace

bool HVRegistryConfigImpl::setInt(const char* name, int32_t value, const char* section)
{
    ZUtils::Ptr<ZUtils::ConfigEntry> entry = openSection(section, true);
    // The store holds unsigned values, so -1 goes in as 4294967295 and getInt's cast turns it back
    // into -1.
    return entry && name && entry->setUInt(name, static_cast<uint32_t>(value)) == ZUtils::kSuccess;
}

bool HVRegistryConfigImpl::getInt(const char* name, int32_t* value, const char* section)
{
    ZUtils::Ptr<ZUtils::ConfigEntry> entry = openSection(section, false);
    uint32_t stored = 0;
    // On failure the caller's value is left untouched, so it can be preset with a default.
    if (!entry || !name || !value || entry->getUInt(name, &stored) != ZUtils::kSuccess)
        return false;
    *value = static_cast<int32_t>(stored);
    return true;
}

bool HVRegistryConfigImpl::setString(const char* name, const char* text, const char* section)
{
    ZUtils::Ptr<ZUtils::ConfigEntry> entry = openSection(section, true);
    return entry && name && text && entry->setString(name, text) == ZUtils::kSuccess;
}

bool HVRegistryConfigImpl::getString(const char* name, char* buffer, uint32_t size, const char* section)
{
    ZUtils::Ptr<ZUtils::ConfigEntry> entry = openSection(section, false);
    if (!entry || !name || !buffer || size == 0)
        return false;
    // size is this function's own copy, so any length the store writes back doesn't reach the
    // caller.
    return entry->getString(name, buffer, &size) == ZUtils::kSuccess;
}

} // namespace HV
