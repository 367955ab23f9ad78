/*
 * Picks the main shader profile by elimination. subProfiles walks the classes that implement
 * ProfileRenderable and gathers the profiles their stored objects use for sub-renders;
 * findMainShaderProfile then walks the stored shader profiles, database by database, and takes the
 * first one not gathered.
 */
#include "MainShaderProfile.h"

#include <algorithm>
#include <vector>

#include "zrender/ProfileRenderable.h"
#include "zrender/RenderTarget.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoredOfClass.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"

namespace ZRender {

namespace {

// The profiles that profile renderables draw their sub-scenes with.
std::vector<ShaderProfile*> subProfiles(const std::vector<ZUtils::Ptr<ZStore::Database>>& databases,
                                        std::vector<ZUtils::Ptr<ShaderProfile>>& held)
{
    std::vector<ShaderProfile*> found;
    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    // With no factories or classes to list, nothing is excluded and the first stored profile wins.
    if (!factories || ZUtils::failed(factories->enumClasses(ProfileRenderable::kIID, classes.put())) || !classes)
        return found;
    ZUtils::forEachOffering<ZUtils::ClassFactoryExt>(classes.get(), [&](ZUtils::ClassFactoryExt* described) {
        ZUtils::UUID classId;
        if (ZUtils::failed(described->getCLSID(classId)))
            return;
        // Searches all the databases, since a renderable in one may name a profile stored in
        // another.
        for (const auto& database : databases)
            ZStore::forEachStoredOfClass<ProfileRenderable>(
                database.get(), classId, [&](ProfileRenderable* renderable) {
                    ZUtils::Ptr<RenderTarget> target;
                    ZUtils::Ptr<ShaderProfile> profile;
                    uint32_t view = 0, projection = 0;
                    if (ZUtils::succeeded(renderable->getSubRender(target.put(), profile.put(), view, projection)) &&
                        profile && std::find(found.begin(), found.end(), profile.get()) == found.end()) {
                        found.push_back(profile.get());
                        // The reference keeps the profile alive, so the bare address in found
                        // stays valid for the comparisons.
                        held.push_back(profile);
                    }
                });
    });
    return found;
}

} // namespace

ZUtils::Result findMainShaderProfile(ShaderProfile** out)
{
    *out = nullptr;
    const auto databases = ZStore::connectedDatabases();
    std::vector<ZUtils::Ptr<ShaderProfile>> held;
    std::vector<ShaderProfile*> subs;
    bool collected = false;
    for (const auto& database : databases) {
        ZStore::forEachStoredOfClass<ShaderProfile>(
            database.get(), CShaderProfile::kCLSID, [&](ShaderProfile* profile) {
                // Returning from the callback does not stop the walk, so later profiles are
                // skipped here.
                if (*out)
                    return;
                // Gathered once, at the first stored profile; without one the costly walk over
                // renderables never runs.
                if (!collected) {
                    subs = subProfiles(databases, held);
                    collected = true;
                }
                if (std::find(subs.begin(), subs.end(), profile) == subs.end()) {
                    // This reference passes to the caller, who must release it.
                    profile->addRef();
                    *out = profile;
                }
            });
        if (*out)
            break;
    }
    // Finding none is also a success, so callers must test the pointer.
    return ZUtils::kSuccess;
}

} // namespace ZRender
