// What is where: the lists and lights; the fitting of the lights (receivers, then per
// light its casters); the stored form.
#include "ShadowCastSetImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "navigator/Clickables.h"
#include "planet/Navigator.h"
#include "planet/PlanetManager.h"
#include "render/HVSpotLight.h"
#include "scaffold/Invertible.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zmath/Quat.h"
#include "zmath/Ray.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenerenderables/Camera.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// Beyond any scene: the range of a light whose shadows are not fitted.
const float kUnfittedRange = std::bit_cast<float>(0x58064BA2u);
// Hints of the stored references (the codecs ignore them).
constexpr uint32_t kReferenceHint = 1;
constexpr uint32_t kNodeHint = 4;

// An invalidated box is the empty start for collecting with add; if nothing is added it stays
// invalid, which gatherCasters uses to tell that it found nothing.
ZMath::Box3f invalidBox()
{
    ZMath::Box3f box;
    box.invalidate();
    return box;
}

// Points are row vectors here, so the result applies first and then second: product(matrix,
// lightView) goes from local space through world space into light space.
ZMath::Matrix4f product(const ZMath::Matrix4f& first, const ZMath::Matrix4f& second)
{
    ZMath::Matrix4f out;
    out.product(first, second);
    return out;
}

// Reads or writes one object reference. After a failed read the pointer is null, so a half-read
// object is never kept.
template <class I>
ZUtils::Result codeReference(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& object, uint32_t hint)
{
    if (!codec->isReading()) {
        // The codec gets the address of a plain copy, so writing cannot change the held pointer.
        I* raw = object.get();
        return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&raw), hint);
    }
    // Releases the old object before its slot is handed to the codec to be filled.
    object = nullptr;
    ZUtils::Result result = codec->codeObject(name, nullptr, I::kIID, object.putVoid(), hint);
    if (ZUtils::failed(result))
        object = nullptr;
    return result;
}

// An array as a group: "size", then the elements. Reading drops the elements that
// cannot be read and keeps the others in order; writing stops at the first failure.
template <class T, class CodeElement>
ZUtils::Result codeArray(ZIO::Codec* codec, const char* name, std::vector<T>& items, CodeElement&& codeElement)
{
    ZUtils::Result result = codec->beginGroup(name);
    if (ZUtils::failed(result))
        return result;
    size_t count = items.size();
    result = codec->codeSizeT("size", &count);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        items.assign(count, T());
        size_t read = 0;
        // The slot advances only after a successful read, so the next element reuses the slot of a
        // failed one. If the second of three fails, the third lands in slot 1 and the list is cut
        // to two.
        for (size_t i = 0; i < count; ++i)
            if (ZUtils::succeeded(codeElement(items[read])))
                ++read;
        items.resize(read);
    } else {
        for (T& item : items)
            if (ZUtils::failed(result = codeElement(item)))
                return result;
    }
    return codec->endGroup(name);
}

} // namespace

ShadowCastSetImpl::ShadowCastSetImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mReceiverBox(invalidBox()), mCasterBox(invalidBox()),
      mTransparentReceiverBox(invalidBox()), mTransparentCasterBox(invalidBox())
{
    // Creation may leave this null; fit checks it before use.
    mHelper.create(kHVRenderHelperClass);
}

void ShadowCastSetImpl::markModified()
{
    ZScene::markModified(static_cast<ShadowCastSet*>(this));
}

// Lists and lights ----------------------------------------------------------------------

ZUtils::Result ShadowCastSetImpl::addTo(ZUtils::Unknown* node, NodeList* castList, bool cast, bool receive,
                                        bool receiveTransparent)
{
    // Taken as a Node first, so that the lists compare one kind of pointer whichever interface the
    // caller passed.
    ZUtils::Ptr<ZScene::Node> added;
    if (!node || ZUtils::failed(added.query(node)))
        return ZUtils::kFailure;
    bool changed = false;
    auto add = [&](NodeList& list) {
        // Each list is checked by itself, so a node holds at most one place per list added this
        // way. A node that already casts and is added with cast and receive set joins only the
        // receivers, and the call still succeeds.
        if (std::none_of(list.begin(), list.end(), [&](const auto& held) { return held.get() == added.get(); })) {
            list.push_back(added);
            changed = true;
        }
    };
    if (cast)
        add(*castList);
    if (receive)
        add(mReceivers);
    if (receiveTransparent)
        add(mTransparentReceivers);
    // Nothing changed when the node was in every list asked for or no flag was set; that is
    // reported as a failure and the set is not marked modified.
    if (!changed)
        return ZUtils::kFailure;
    markModified();
    return ZUtils::kSuccess;
}

// Takes the node out of the given cast list and out of both receiver lists. The other cast list is
// left alone, so a node that casts in both sets needs both remove calls.
ZUtils::Result ShadowCastSetImpl::removeFrom(ZUtils::Unknown* node, NodeList& castList)
{
    ZUtils::Ptr<ZScene::Node> removed;
    if (!node || ZUtils::failed(removed.query(node)))
        return ZUtils::kFailure;
    bool changed = false;
    for (NodeList* list : {&castList, &mReceivers, &mTransparentReceivers}) {
        const size_t before = list->size();
        std::erase_if(*list, [&](const auto& held) { return held.get() == removed.get(); });
        changed = changed || list->size() != before;
    }
    if (!changed)
        return ZUtils::kFailure;
    markModified();
    return ZUtils::kSuccess;
}

// Differs from addTransparentNode only in the cast list; the two receiver lists are common to
// both.
ZUtils::Result ShadowCastSetImpl::addNode(ZUtils::Unknown* node, bool cast, bool receive, bool receiveTransparent)
{
    return addTo(node, &mCasters, cast, receive, receiveTransparent);
}

ZUtils::Result ShadowCastSetImpl::removeNode(ZUtils::Unknown* node)
{
    return removeFrom(node, mCasters);
}

ZUtils::Result ShadowCastSetImpl::addTransparentNode(ZUtils::Unknown* node, bool cast, bool receive,
                                                     bool receiveTransparent)
{
    return addTo(node, &mTransparentCasters, cast, receive, receiveTransparent);
}

ZUtils::Result ShadowCastSetImpl::removeTransparentNode(ZUtils::Unknown* node)
{
    return removeFrom(node, mTransparentCasters);
}

ZUtils::Result ShadowCastSetImpl::setMainPlanet(Planet* planet)
{
    // Setting the same planet again succeeds without marking the set modified.
    if (planet == mMainPlanet.get())
        return ZUtils::kSuccess;
    mMainPlanet = planet;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetImpl::getMainPlanet(Planet** out)
{
    *out = ZUtils::Ptr<Planet>(mMainPlanet).detach();
    // Without a main planet the output is null and the call fails.
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ShadowCastSetImpl::addShadowLight(ZRender::Light* light, ZScene::Transform* transform)
{
    // Identity is the whole pair: the same light may be listed again with another transform. Null
    // members are not refused here, which is why the loops over the lights test them.
    if (std::any_of(mLights.begin(), mLights.end(),
                    [&](const LightPair& pair) { return pair.first.get() == light && pair.second.get() == transform; }))
        return ZUtils::kFailure;
    mLights.emplace_back(ZUtils::Ptr<ZRender::Light>(light), ZUtils::Ptr<ZScene::Transform>(transform));
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetImpl::removeShadowLight(ZRender::Light* light, ZScene::Transform* transform)
{
    auto found = std::find_if(mLights.begin(), mLights.end(), [&](const LightPair& pair) {
        return pair.first.get() == light && pair.second.get() == transform;
    });
    if (found == mLights.end())
        return ZUtils::kFailure;
    mLights.erase(found);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetImpl::getShadowLight(uint32_t index, ZRender::Light** light, ZScene::Transform** transform)
{
    // An index past the end raises an error and leaves both outputs untouched.
    if (index >= mLights.size()) {
        static ZUtils::LogCategory category("render");
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, category.id());
    }
    *light = ZUtils::Ptr<ZRender::Light>(mLights[index].first).detach();
    *transform = ZUtils::Ptr<ZScene::Transform>(mLights[index].second).detach();
    return ZUtils::kSuccess;
}

// Joins the plain casters' boxes in world space; the transparent casters are not part of it. Nodes
// without a valid box are passed over, and if none is left the call fails with an invalid box.
ZUtils::Result ShadowCastSetImpl::getCasterBounds(ZMath::Box3f& out)
{
    out.invalidate();
    bool found = false;
    for (const auto& caster : mCasters) {
        ZMath::Box3f box;
        ZMath::Matrix4f matrix;
        if (!caster || ZUtils::failed(caster->getBoundingBox(box, matrix)) || !box.valid())
            continue;
        out.add(box.transform(matrix));
        found = true;
    }
    return found ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ShadowCastSetImpl::resetShadowLightRanges()
{
    for (const LightPair& pair : mLights)
        if (pair.first)
            pair.first->setRange(kUnfittedRange);
    return ZUtils::kSuccess;
}

ZUtils::Result ShadowCastSetImpl::setEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return ZUtils::kSuccess;
    mEnabled = enabled;
    for (const LightPair& pair : mLights)
        if (pair.first)
            pair.first->setShadows(enabled ? 1 : 0);
    // While disabled fit returns before it reaches the lights, so the range is put to the unfitted
    // value here.
    if (!enabled)
        resetShadowLightRanges();
    return ZUtils::kSuccess;
}

// Fitting -------------------------------------------------------------------------------

bool ShadowCastSetImpl::planetTransform(ZMath::Matrix4f& out)
{
    // Gives the local matrix of the transform that feeds the current clickable's world matrix,
    // provided the clickable is dynamic and its node is the inverter's current one. Each missing
    // link ends in false, and fit then works without an extra matrix.
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    ZUtils::Ptr<Navigator> navigator;
    if (!manager || ZUtils::failed(manager->getNavigator(navigator.put())) || !navigator)
        return false;
    ZUtils::Ptr<Clickable> clickable;
    if (ZUtils::failed(navigator->getCurrentClickable(clickable.put())) || !clickable || !clickable->isDynamic())
        return false;
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(clickable->getNode(node.put())) || !node)
        return false;
    CSimpleSceneInverter inverter;
    if (!inverter || !inverter->isCurrent(node.get()))
        return false;
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t sourceId = 0, sourceSlot = 0;
    ZUtils::Ptr<ZScene::Transform> transform;
    // Follows the node's world-matrix input back to its source; a source that is not a Transform
    // has no local matrix to give.
    if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)) || !parent ||
        ZUtils::failed(transform.query(parent.get())))
        return false;
    return ZUtils::succeeded(transform->getLocalMatrix(out));
}

// Joins the receivers' world-space boxes and notes the altitude and radius of a nearby planet. It
// fails when no receiver counts as visible.
ZUtils::Result ShadowCastSetImpl::gatherReceivers(ZDraw::Renderer* device, const ZMath::Vec3<float>& eye,
                                                  bool transparent, const ZMath::Matrix4f* planet, Receivers& out)
{
    out.box.invalidate();
    ZUtils::Result result = ZUtils::kFailure;
    for (const auto& node : transparent ? mTransparentReceivers : mReceivers) {
        if (!node)
            continue;
        ZMath::Box3f box = invalidBox();
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        bool visible = false;
        ZUtils::Ptr<Planet> body;
        // An active planet is taken on its bounds alone, without the device's visibility test. An
        // inactive one is treated below like an ordinary node.
        if (ZUtils::succeeded(body.query(node.get())) && body->isActive()) {
            body->getBounds(&box, &matrix);
            if (planet)
                matrix = product(matrix, *planet);
            visible = box.valid();
            ZMath::Vec3<float> centre(0.0f);
            body->getPosition(&centre);
            const float lowerRadius = body->getLowerRadius();
            const float altitude = (centre - eye).length() - lowerRadius;
            // Recorded only while the eye is less than one lower radius above the surface. With a
            // radius of 6000, a centre 7000 away gives altitude 1000 and is recorded; one 13000
            // away gives 7000 and is not. Of several such planets the last in the list wins.
            if (lowerRadius > altitude) {
                out.altitude = altitude;
                out.radius = lowerRadius;
            }
        } else if (ZUtils::succeeded(node->getBoundingBox(box, matrix)) && box.valid()) {
            // The box is in the node's local space, so the device needs the node's matrix before
            // it can test it.
            device->setState(ZDraw::StateWorldMatrix, 0, matrix);
            visible = device->isBoxVisible(box);
        }
        if (visible) {
            out.box.add(box.transform(matrix));
            result = ZUtils::kSuccess;
        }
    }
    return result;
}

// Collects the world-space box of the casters that can shadow the receivers from this light. The
// tests are done in light space, where the light is the origin; reach is the distance from it
// beyond which a shadow no longer matters.
ZUtils::Result ShadowCastSetImpl::gatherCasters(const ZMath::Box3f& receivers, const ZMath::Matrix4f& lightView,
                                                float reach, bool transparent, const ZMath::Matrix4f* planet,
                                                ZMath::Box3f& out)
{
    const ZMath::Box3f seen = receivers.transform(lightView);
    out.invalidate();
    for (const auto& node : transparent ? mTransparentCasters : mCasters) {
        ZMath::Box3f box;
        ZMath::Matrix4f matrix;
        if (!node || ZUtils::failed(node->getBoundingBox(box, matrix)) || !box.valid())
            continue;
        // The same extra matrix the planets get in gatherReceivers.
        if (planet)
            matrix = product(matrix, *planet);
        // Transformed once by the combined matrix, rather than boxed in world space and boxed
        // again in light space, which would enlarge it.
        const ZMath::Box3f inLight = box.transform(product(matrix, lightView));
        // A caster beside the receivers shadows them when one of its corners, pushed
        // away from the light up to the reach, meets them.
        bool shadows = seen.intersects(inLight);
        for (int corner = 0; corner < 8 && !shadows; ++corner) {
            // The three bits of the counter choose min or max for x, y and z: corner 5, binary
            // 101, takes max x, min y and max z.
            const ZMath::Vec3<float> k(inLight[(corner >> 2) & 1].x, inLight[(corner >> 1) & 1].y,
                                       inLight[corner & 1].z);
            // The length left before the reach is used up. A corner 30 from the light with a reach
            // of 100 has 70 left, so its ray ends exactly 100 from the light; a corner at or
            // beyond the reach is skipped.
            const float left = reach - k.length();
            if (left <= 0.0f)
                continue;
            ZMath::Vec3<float> away;
            ZMath::normalize(away, k);
            shadows = seen.intersects(ZMath::Rayf(k, k + away * left), nullptr);
        }
        // The result is in world space, although the test was made in light space; fit transforms
        // it again.
        if (shadows)
            out.add(box.transform(matrix));
    }
    return out.valid() ? ZUtils::kSuccess : ZUtils::kFailure;
}

// A light without an application spot light face, or a pair missing its light or its
// transform, is passed over.
ZUtils::Result ShadowCastSetImpl::fit(bool transparent, ZDraw::Renderer* device, ZScene::Camera* camera,
                                      float& farDistance, uint32_t& cascades, uint32_t maxCascades)
{
    const uint32_t set = transparent ? 1 : 0;
    // A missing planet, light, device, camera or helper is a failure; kFalse says that there is
    // nothing to fit at present.
    if (!mMainPlanet || mLights.empty())
        return ZUtils::kFailure;
    if (!mMainPlanet->isActive() || !mEnabled)
        return ZUtils::kFalse;
    if (!device || !camera || !mHelper)
        return ZUtils::kFailure;
    ZMath::Matrix4f view, cameraWorld;
    ZUtils::Result result = camera->getViewMatrix(view);
    if (ZUtils::failed(result))
        return result;
    camera->getWorldMatrix(cameraWorld);
    // The fourth row holds the translation, as the matrices act on row vectors.
    const ZMath::Vec3<float> eye = cameraWorld[3].xyz();

    uint32_t width = 0, height = 0;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (ZUtils::succeeded(device->getDefaultRenderTarget(target.put())) && target)
        target->getExtent(width, height);
    // Must come before gatherReceivers, whose visibility test relies on the camera's state being
    // on the device.
    camera->applyToRenderer(device, ZMath::Vec2<float>(static_cast<float>(width), static_cast<float>(height)), true);

    ZMath::Matrix4f planetMatrix;
    const bool hasPlanet = planetTransform(planetMatrix);
    const ZMath::Matrix4f* planet = hasPlanet ? &planetMatrix : nullptr;

    Receivers receivers;
    result = gatherReceivers(device, eye, transparent, planet, receivers);
    if (ZUtils::failed(result))
        return result;
    ZMath::Box3f inView;
    mHelper->transformBox(receivers.box, view, inView);
    // View space looks along positive z, so a box whose farthest z is not positive lies wholly
    // behind the camera.
    if (!(inView.max.z > 0.0f))
        return ZUtils::kFalse;
    const ZMath::Vec3<float> centre = receivers.box.center();
    (transparent ? mTransparentReceiverBox : mReceiverBox) = receivers.box;
    // The far distance starts at the farthest receiver and may be shortened to the horizon below.
    farDistance = inView.max.z;

    const float a = receivers.altitude, r = receivers.radius;
    if (a != 0.0f && a < 2.0f * r) {
        // The lower the eye, the more cascades. With r = 1000 and a maximum of 4, an altitude of
        // 500 gives 1500 / 2000 * 4 + 1 = 4, and an altitude of 900 gives 3.2, cut to 3.
        cascades = static_cast<uint32_t>((2.0f * r - a) / (2.0f * r) * static_cast<float>(maxCascades) + 1.0f);
        // The length of the tangent from the eye to a sphere of radius r: for a = 500 and r = 1000
        // it is the root of 1250000, about 1118. Ground farther off is hidden by the planet's
        // curve.
        const float horizon = std::sqrt(a * a + 2.0f * r * a);
        if (farDistance > horizon)
            farDistance = horizon;
    } else {
        cascades = 1;
    }

    // Stays kFalse unless at least one light finds casters.
    result = ZUtils::kFalse;
    for (const LightPair& pair : mLights) {
        ZUtils::Ptr<HVSpotLight> spot;
        if (!pair.first || !pair.second || ZUtils::failed(spot.query(pair.first.get())))
            continue;
        ZMath::Vec3<float> position;
        pair.first->getPosition(position.x, position.y, position.z);
        // The receivers were moved by the same matrix, so the light has to be moved too to keep
        // its place relative to them.
        if (planet)
            position = (ZMath::Vec4f(position, 1.0f) * *planet).xyz();
        ZMath::Vec3<float> direction;
        ZMath::normalize(direction, centre - position);
        ZMath::Vec3<float> up(0.0f, 1.0f, 0.0f);
        // A direction close to the up vector would leave the rotation undefined, so z takes over:
        // for a light pointing straight down the dot product is -1.
        if (std::fabs(ZMath::dot(direction, up)) > 0.9f)
            up = ZMath::Vec3<float>(0.0f, 0.0f, 1.0f);
        const ZMath::Quat4f orientation(direction, up);
        // Done before the casters are looked for, so a light that finds none is still turned
        // towards the receivers.
        pair.second->setOrientation(orientation);
        ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
        placement.setRotation(orientation);
        placement.setPosition(position);
        ZMath::Matrix4f lightView;
        lightView.invertGeneral(placement);

        ZMath::Box3f receiversInLight;
        mHelper->transformBox(receivers.box, lightView, receiversInLight);
        // The larger side of the receivers' box over its nearest depth: 10 wide, 6 high and 20
        // away gives atan(0.5), about 0.46 radians.
        const float angle =
            std::atan(std::max(receiversInLight.width(), receiversInLight.height()) / receiversInLight.min.z);
        ZMath::Box3f casters;
        // Without casters the light's cone values stay as they were, and the next light is tried.
        if (ZUtils::failed(
                gatherCasters(receivers.box, lightView, receiversInLight.max.z, transparent, planet, casters)))
            continue;
        result = ZUtils::kSuccess;
        (transparent ? mTransparentCasterBox : mCasterBox) = casters;
        ZMath::Box3f castersInLight;
        mHelper->transformBox(casters, lightView, castersInLight);
        // Casters may stand in front of the receivers, so both boxes set the depth range. Casters
        // from 40 to 60 and receivers from 50 to 100 give 40 and 100, and with the margin of 1
        // below a cone from 39 to 101.
        const float nearDistance = std::min(castersInLight.min.z, receiversInLight.min.z);
        const float farReach = std::max(castersInLight.max.z, receiversInLight.max.z);
        // Only the cone set of this pass is written, so the plain and the transparent fit do not
        // overwrite each other. LightMatrixBase reads the same set when it falls back on the cone.
        spot->setConeMinAngle(set, angle);
        spot->setConeMaxAngle(set, angle);
        spot->setConeFrontClip(set, nearDistance - 1.0f);
        spot->setConeRange(set, farReach + 1.0f);
    }
    return result;
}

// Stored form ---------------------------------------------------------------------------

ZUtils::Result ShadowCastSetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    auto codeNodes = [codec](const char* name, NodeList& list) {
        return codeArray(codec, name, list, [codec](ZUtils::Ptr<ZScene::Node>& node) {
            return codeReference(codec, "element", node, kNodeHint);
        });
    };
    // The order of the groups is the stored format: casters, receivers, main planet and lights,
    // then from version 2 the transparent lists.
    ZUtils::Result result = codeNodes("shadowcastnodes", mCasters);
    if (ZUtils::succeeded(result))
        result = codeNodes("shadowreceivenodes", mReceivers);
    if (ZUtils::succeeded(result))
        result = codeReference(codec, "mainPlanet", mMainPlanet, kReferenceHint);
    if (ZUtils::succeeded(result))
        result = codeArray(codec, "shadowlights", mLights, [codec](LightPair& pair) {
            // Both are read even when the first fails, so that the stream stays in step.
            ZUtils::Result light = codeReference(codec, "light", pair.first, kReferenceHint);
            // Writing stops at the first failure. In reading, a failure of either half makes
            // codeArray drop the whole pair.
            if (ZUtils::failed(light) && !codec->isReading())
                return light;
            ZUtils::Result transform = codeReference(codec, "lightTransform", pair.second, kReferenceHint);
            return ZUtils::failed(light) ? light : transform;
        });
    // A version below 2 ends here, and the transparent lists keep what they held.
    if (ZUtils::failed(result) || version < 2)
        return result;
    result = codeNodes("transparentshadowcastnodes", mTransparentCasters);
    if (ZUtils::succeeded(result))
        result = codeNodes("transparentshadowreceivenodes", mTransparentReceivers);
    return result;
}

} // namespace HV
