// The cache a caller of ShaderProfile::resolveShaderClass keeps: per profile, the
// usable entry it chose last. Records hold the entries weakly: an entry that its
// profile removed, or whose profile is gone, counts as absent (a new profile made at a
// destroyed one's address never meets the old records).
#pragma once

#include <map>
#include <memory>

#include "zrender/ShaderProfile.h"
#include "zutils/Implement.h"

namespace ZRender {

struct UsableShaderEntry;

// The render layer's own side of its caches, which other implementations of
// ShaderProfileContext do not answer.
class CachedShaderEntries : public ZUtils::Unknown {
public:
    Z_INTERFACE(CachedShaderEntries, ZUtils::Unknown, "{6C1E3A52-9B0D-4E27-A8F4-2D5B7C9E1F30}");

    // The entry recorded for the profile, or null.
    virtual std::shared_ptr<UsableShaderEntry> find(const ShaderProfile* profile) = 0;
    virtual void record(const ShaderProfile* profile, const std::shared_ptr<UsableShaderEntry>& entry) = 0;
};

class CachedShaderEntry final : public ZUtils::Implement<ShaderProfileContext, CachedShaderEntries> {
public:
    std::shared_ptr<UsableShaderEntry> find(const ShaderProfile* profile) override
    {
        auto found = mRecords.find(profile);
        return found == mRecords.end() ? nullptr : found->second.lock();
    }
    void record(const ShaderProfile* profile, const std::shared_ptr<UsableShaderEntry>& entry) override
    {
        mRecords[profile] = entry;
    }

private:
    std::map<const ShaderProfile*, std::weak_ptr<UsableShaderEntry>> mRecords;
};

} // namespace ZRender
