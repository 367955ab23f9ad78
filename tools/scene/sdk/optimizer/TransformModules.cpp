/*
 * Thins out transforms in two ways: one folds a transform's position and orientation into its
 * children and rehangs them one level up, the other drops transforms that nothing takes input
 * from. Both return kSuccess when the scene changed and kFalse when it did not, and runAgain tells
 * the caller whether another pass is wanted. The folding code tests the transform and all of its
 * children before it writes to the first child, so a refusal leaves the scene as it was.
 * placementOf carries no scale, which is why unit scale is checked before it is used.
 */
#include "TransformModules.h"

#include "OptimizerLog.h"
#include "zio/Persistent.h"
#include "zmath/Matrix.h"
#include "zscene/Transform.h"
#include "zstoreshell/AttributeBinding.h"

namespace ZScene {

namespace {

constexpr float kScaleTolerance = 0.001f;

// The later writes depend on this test: tryCondensingNode calls setVec3f and setQuat4f on what
// attributeOf returns without a null check, so each child must have passed here first.
bool hasTransformAttributes(ZUtils::Unknown* node)
{
    return attributeOf(node, kAttrPosition) && attributeOf(node, kAttrOrientation) && attributeOf(node, kAttrScale);
}

// Whether an attribute binding among the objects referring to `child` takes one of
// its attributes as a source (the child is animated).
bool isAnimated(SceneGraphNode* child, ZUtils::Unknown* childNode)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(childNode);
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    if (ZUtils::failed(child->getReferencingObjects(list.put())))
        return false;
    for (auto& reference : ZUtils::objectsOf<SceneNodeReference>(list.get())) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        reference->getObject(object.put());
        ZUtils::Ptr<ZShell::AttributeBinding> binding;
        if (!object || ZUtils::failed(binding.query(object.get())))
            continue;
        for (uint32_t i = 0; i < binding->bindingCount(); ++i) {
            ZUtils::Ptr<ZShell::AttributeProvider> source;
            uint32_t sourceName = 0, sourceSlot = 0, name = 0, slot = 0;
            // The attribute name and slot do not matter: one entry whose source is this very
            // provider, compared by pointer, settles it.
            if (ZUtils::succeeded(binding->getBinding(i, source.put(), &sourceName, &sourceSlot, &name, &slot)) &&
                source.get() == provider.get())
                return true;
        }
    }
    return false;
}

// The node's placement from its position and orientation (each the identity's when the
// node has none).
ZMath::Matrix4f placementOf(ZUtils::Unknown* node)
{
    // Scale is not read, so the caller must have made sure that it is 1 within kScaleTolerance;
    // otherwise the matrix silently lacks it.
    ZMath::Vec3<float> position(0, 0, 0);
    ZMath::Quat4f orientation(0, 0, 0, 1);
    readVec3(node, kAttrPosition, position);
    readQuat(node, kAttrOrientation, orientation);
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setRotation(orientation);
    placement.setPosition(position);
    return placement;
}

} // namespace

TransformCondenser::TransformCondenser()
    : OptimizerModuleBase(10, "Transform Condenser - Condenses sets of parent and child transforms",
                          kTransformCondenserClass)
{}

ZUtils::Result TransformCondenser::optimizeScene(SceneGraphNode* root, bool* runAgain)
{
    ZUtils::TraceSection trace("TransformCondenser::optimizeScene");
    const bool changed = attemptOnRemovable(root, CTransform::kCLSID,
                                            [this](SceneGraphNode* transform) { return tryCondensingNode(transform); });
    *runAgain = mRunAgain;
    // Nothing here sets the flag again. The first call on this object therefore asks for another
    // pass even if it condensed nothing, and later calls do not ask even if they did, which bounds
    // the repeats this module causes.
    mRunAgain = false;
    return changed ? ZUtils::kSuccess : ZUtils::kFalse;
}

bool TransformCondenser::tryCondensingNode(SceneGraphNode* transform)
{
    ZUtils::TraceSection trace("TransformCondenser::tryCondensingNode");
    ZUtils::Ptr<SceneGraphNode> parent;
    if (ZUtils::failed(transform->getParent(parent.put())) || !parent)
        return false;
    const std::string name = nodeNameOf(transform);
    ZUtils::Ptr<Node> node = sceneNodeOf(transform);
    ZMath::Vec3<float> scale(1, 1, 1);
    if (!hasTransformAttributes(node.get()))
        return false;
    readVec3(node.get(), kAttrScale, scale);
    // A parent's scale also stretches its children's offsets and shapes: under a scale of 2 a
    // child at (1, 0, 0) lies 2 units out and is twice as large, which a new position and
    // orientation alone cannot express.
    if (!isUnitScale(scale, kScaleTolerance)) {
        Z_LOG_INFO(kOptimizerCategory, "Could not optimize out '%s', it has scale", name.c_str());
        return false;
    }
    auto children = modelNodes([&](ZUtils::UnknownCollector** out) { return transform->getChildren(out); });
    // Without children there is nothing to take over the placement. TransformRemover deals with
    // such transforms.
    if (children.empty())
        return false;
    auto outputs = connections([&](ZUtils::UnknownCollector** out) { return transform->getOutputConnections(out); });
    // Each child accounts for one connection, its world matrix input. With 2 children and 3
    // outputs, something else still reads from this transform and would lose its input if it went.
    if (outputs.size() != children.size()) {
        Z_LOG_WARNING(kOptimizerCategory,
                      "Could not optimize out '%s': it has attributes that are not world matrix attributes that are "
                      "connected to other nodes",
                      name.c_str());
        return false;
    }
    // This loop only tests. Keep the writes in the second loop, or a refusal at the second child
    // would leave the first one already moved.
    for (auto& child : children) {
        ZUtils::Ptr<Node> childNode = sceneNodeOf(child.get());
        if (!hasTransformAttributes(childNode.get()))
            return false;
        ZMath::Vec3<float> childScale(1, 1, 1);
        readVec3(childNode.get(), kAttrScale, childScale);
        if (!isUnitScale(childScale, kScaleTolerance)) {
            Z_LOG_INFO(kOptimizerCategory, "Could not optimize out '%s', it has a child (%s) with scale", name.c_str(),
                       nodeNameOf(child.get()).c_str());
            return false;
        }
        if (isAnimated(child.get(), childNode.get())) {
            Z_LOG_INFO(kOptimizerCategory, "Could not optimize out '%s': it has an animated child, '%s'.", name.c_str(),
                       nodeNameOf(child.get()).c_str());
            return false;
        }
    }
    const ZMath::Matrix4f placement = placementOf(node.get());
    for (auto& child : children) {
        ZUtils::Ptr<Node> childNode = sceneNodeOf(child.get());
        Z_LOG_INFO(kOptimizerCategory, "Absorbing transform '%s' into child transform: '%s'", name.c_str(),
                   nodeNameOf(child.get()).c_str());
        ZMath::Matrix4f placed;
        // The child's placement comes first because points are row vectors: they pass through the
        // child, then the transform. Without rotations, a child at (1, 0, 0) under a transform at
        // (0, 0, 1) ends at (1, 0, 1).
        placed.product(placementOf(childNode.get()), placement);
        attributeOf(childNode.get(), kAttrPosition)->setVec3f(placed.position());
        attributeOf(childNode.get(), kAttrOrientation)->setQuat4f(ZMath::Quat4f(placed, true));
        child->remapConnections(transform, parent.get());
    }
    Z_LOG_INFO(kOptimizerCategory, "Remapped children to parent node '%s'", nodeNameOf(parent.get()).c_str());
    Z_LOG_INFO(kOptimizerCategory, "Removing condensed transform '%s'", name.c_str());
    // This must come after the loop, when no child takes its world matrix from the transform any
    // more.
    transform->removeFromScene();
    return true;
}

TransformRemover::TransformRemover() : OptimizerModuleBase(50, "Transform Remover", kTransformRemoverClass) {}

ZUtils::Result TransformRemover::optimizeScene(SceneGraphNode* root, bool* runAgain)
{
    ZUtils::TraceSection trace("TransformRemover::optimizeScene");
    *runAgain = false;
    bool changed = false;
    for (auto& transform : downstreamNodes(root, CTransform::kCLSID)) {
        // The list was gathered before the loop, so an entry may have left the scene by the time
        // it is reached.
        if (transform->isRemoved())
            continue;
        auto outputs =
            connections([&](ZUtils::UnknownCollector** out) { return transform->getOutputConnections(out); });
        // The comparison is with kSuccess itself, since kFalse is not a failure code yet means
        // that the transform has to stay.
        if (outputs.empty() && isReferencedElsewhere(transform.get()) == ZUtils::kSuccess) {
            transform->removeFromScene();
            *runAgain = true;
            // A parent visited earlier in this pass still had this transform as an output and was
            // kept; the next pass can take it.
            changed = true;
        }
    }
    return changed ? ZUtils::kSuccess : ZUtils::kFalse;
}

ZUtils::Result TransformRemover::isReferencedElsewhere(SceneGraphNode* transform)
{
    ZUtils::TraceSection trace("TransformRemover::isReferencedElsewhere");
    ZUtils::Ptr<ZUtils::UnknownCollector> list;
    ZUtils::Result result = transform->getReferencingObjects(list.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<SceneGraphBuilder> builder;
    transform->getBuilder(builder.put());
    for (auto& reference : ZUtils::objectsOf<SceneNodeReference>(list.get())) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        reference->getObject(object.put());
        ZUtils::Ptr<Node> node;
        ZUtils::Ptr<ZShell::AttributeBinding> binding;
        ZUtils::Ptr<ZIO::Persistent> persistent;
        const bool isNode = object && ZUtils::succeeded(node.query(object.get()));
        // A reference whose object cannot be obtained counts as a foreign user, so doubt keeps the
        // transform.
        if (!isNode && (!object || ZUtils::failed(binding.query(object.get()))))
            return ZUtils::kFalse;
        if (ZUtils::failed(persistent.query(object.get())))
            return ZUtils::kFalse;
        ZUtils::Ptr<SceneGraphNode> model;
        // A node must also be known to the transform's builder. Without a builder the first node
        // reference keeps the transform, while attribute bindings do not need one.
        if (isNode && (!builder || ZUtils::failed(builder->getSceneGraphNode(node.get(), model.put()))))
            return ZUtils::kFalse;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
