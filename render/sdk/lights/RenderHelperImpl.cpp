#include "RenderHelperImpl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "LightFrustum.h"
#include "zrender/Light.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderProfile.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace ZRender {

ZUtils::Result RenderHelperImpl::projectionMatrix(ZMath::Matrix4f& out, const float extent[2], const float scale[2],
                                                  bool keepAspect, float nearClip, float farClip,
                                                  const float window[4])
{
    const float whole[4] = {0.0f, 0.0f, extent[0], extent[1]};
    out.product(Projection::aspectFit(whole, scale, keepAspect),
                Projection::perspective(window, nearClip, farClip, false));
    return ZUtils::kSuccess;
}

ZUtils::Result RenderHelperImpl::calculateLightFrustum(float window[4], float& nearClip, float& farClip, Light* light,
                                                       const ZMath::Matrix4f& view, float cameraNear, float cameraFar,
                                                       const float cameraWindow[4])
{
    ZUtils::Ptr<SpotLight> spot;
    if (!light || ZUtils::failed(spot.query(light)))
        return ZUtils::kFailure;
    ZMath::Vec3<float> position;
    ZUtils::Result result = spot->getPosition(position.x, position.y, position.z);
    if (ZUtils::failed(result))
        return result;
    ZMath::Vec3<float> direction;
    result = spot->getDirection(direction.x, direction.y, direction.z);
    if (ZUtils::failed(result))
        return result;

    // The light's placement: looking along its direction, up along y unless the
    // direction is close to it.
    ZMath::Vec3<float> up = std::fabs(direction.y) > 0.9f ? ZMath::Vec3<float>(0, 0, 1) : ZMath::Vec3<float>(0, 1, 0);
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setRotation(direction, up);
    placement.setPosition(position);

    float n = spot->getFrontClip();
    float f = spot->getRange();
    float t = std::tan(spot->getMaxAngle() * 0.5f);
    std::vector<Face> faces = lightFrustumFaces(t, n, f);

    // Camera space to world, then world to light space.
    ZMath::Matrix4f cameraToWorld, worldToLight, cameraToLight;
    cameraToWorld.invertAffine(view);
    worldToLight.invertAffine(placement);
    cameraToLight.product(cameraToWorld, worldToLight);
    for (const ClipPlane& plane : cameraPlanes(cameraToLight, cameraNear, cameraFar, cameraWindow))
        clipPolyhedron(faces, plane);

    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX, maxZ = 0.0f;
    bool any = false;
    for (const Face& face : faces) {
        for (const ZMath::Vec3<float>& p : face) {
            if (p.z <= 0.0f)
                continue;
            float x = p.x * n / p.z;
            float y = p.y * n / p.z;
            minX = std::fmin(minX, x);
            minY = std::fmin(minY, y);
            maxX = std::fmax(maxX, x);
            maxY = std::fmax(maxY, y);
            maxZ = std::fmax(maxZ, p.z);
            any = true;
        }
    }
    if (!any)
        return ZUtils::kFailure;
    window[0] = minX;
    window[1] = minY;
    window[2] = maxX;
    window[3] = maxY;
    nearClip = n;
    farClip = maxZ;
    return ZUtils::kSuccess;
}

namespace {

std::vector<ZUtils::Ptr<ZStore::Database>> openDatabases()
{
    std::vector<ZUtils::Ptr<ZStore::Database>> databases;
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZUtils::UnknownCollector> collected;
    if (!manager || ZUtils::failed(manager->getDatabases(collected.put())) || !collected)
        return databases;
    collected->reset();
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (collected->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        ZUtils::Ptr<ZStore::Database> database;
        if (ZUtils::succeeded(database.query(item)))
            databases.push_back(std::move(database));
    }
    return databases;
}

// Calls `visit` with every stored object of the class in the database that can be had
// as Interface (the others are passed over) until it answers false.
template <class Interface, class Visit>
void forEachStored(ZStore::Database* database, const ZUtils::UUID& classId, Visit&& visit)
{
    ZUtils::Ptr<ZStore::EnumOID> ids;
    if (ZUtils::failed(database->enumObjectsOfClass(classId, ids.put())) || !ids)
        return;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<Interface> object;
        if (ZUtils::succeeded(database->getObject(oid, Interface::kIID, object.putVoid())) && object &&
            !visit(object.get()))
            return;
    }
}

bool contains(const std::vector<ZUtils::Ptr<ShaderProfile>>& profiles, ShaderProfile* profile)
{
    return std::any_of(profiles.begin(), profiles.end(),
                       [profile](const ZUtils::Ptr<ShaderProfile>& held) { return held.get() == profile; });
}

// The profiles that profile renderables of the open databases render sub-scenes with.
std::vector<ZUtils::Ptr<ShaderProfile>> subProfiles(const std::vector<ZUtils::Ptr<ZStore::Database>>& databases)
{
    std::vector<ZUtils::Ptr<ShaderProfile>> found;
    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!factories || ZUtils::failed(factories->enumClasses(ProfileRenderable::kIID, classes.put())) || !classes)
        return found;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (classes->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        ZUtils::UUID classId{};
        if (ZUtils::failed(factory.query(item)) || ZUtils::failed(factory->getCLSID(classId)))
            continue;
        for (const ZUtils::Ptr<ZStore::Database>& database : databases)
            forEachStored<ProfileRenderable>(database.get(), classId, [&found](ProfileRenderable* renderable) {
                ZUtils::Ptr<RenderTarget> target;
                ZUtils::Ptr<ShaderProfile> profile;
                uint32_t viewState = 0, projectionState = 0;
                renderable->getSubRender(target.put(), profile.put(), viewState, projectionState);
                if (profile && !contains(found, profile.get()))
                    found.push_back(std::move(profile));
                return true;
            });
    }
    return found;
}

} // namespace

ZUtils::Result RenderHelperImpl::findRootShaderProfile(ShaderProfile** out)
{
    *out = nullptr;
    std::vector<ZUtils::Ptr<ZStore::Database>> databases = openDatabases();
    std::vector<ZUtils::Ptr<ShaderProfile>> subs;
    bool gathered = false;
    for (const ZUtils::Ptr<ZStore::Database>& database : databases) {
        forEachStored<ShaderProfile>(database.get(), CShaderProfile::kCLSID, [&](ShaderProfile* profile) {
            if (!gathered) {
                subs = subProfiles(databases);
                gathered = true;
            }
            if (contains(subs, profile))
                return true;
            *out = ZUtils::Ptr<ShaderProfile>(profile).detach();
            return false;
        });
        if (*out)
            break;
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
