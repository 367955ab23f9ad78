/*
 * Makes a root with an identity world matrix for a container, through the database manager if
 * there is one and directly by class otherwise. The caller's pointer is replaced only on success.
 */
#include "zscenehelp/NewRoot.h"

#include "zstore/DatabaseManager.h"

namespace ZScene {

ZUtils::Result makeRoot(Container* container, ZUtils::Ptr<Root>& out)
{
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<Root> root;
    ZUtils::Result result = manager ? manager->createObject(container, nullptr, kRootClass, Root::kIID, root.putVoid())
                                    : root.create(kRootClass);
    if (ZUtils::failed(result) || !root)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    root->setWorldMatrix(ZMath::Matrix4f::identity);
    out = std::move(root);
    return ZUtils::kSuccess;
}

} // namespace ZScene
