/*
 * Records every frustum it is given as a slice, and answers a matrix request with a matrix whose x
 * position is the number of slices so far. A matrix thus tells its reader how many setFrustum
 * calls came before it.
 */
#include "zrendertest/RecordingLightMatrixProvider.h"

#include "zutils/Symbol.h"

namespace ZRenderTest {

ZUtils::Result RecordingLightMatrixProvider::setFrustum(float nearClip, float farClip, const float window[4])
{
    // The four window values are copied, so the caller's array need not outlive the call.
    slices.push_back({nearClip, farClip, {window[0], window[1], window[2], window[3]}});
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingLightMatrixProvider::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    // Both names get the same answer, in slot 0 only; a refusal leaves *out untouched.
    if ((id != ZUtils::internSymbol("lightViewAdjProjMat") &&
         id != ZUtils::internSymbol("transparentLightViewAdjProjMat")) ||
        slot != 0)
        return ZShell::kNoSuchAttribute;
    ZUtils::Ptr<ZShell::Attribute> made(ZShell::CAttribute::kCLSID);
    made->setId(id);
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    // After three setFrustum calls the position is (3, 0, 0); before the first it is the origin.
    matrix.setPosition(ZMath::Vec3<float>(static_cast<float>(slices.size()), 0.0f, 0.0f));
    made->setMatrix4f(matrix);
    *out = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingLightMatrixProvider::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result RecordingLightMatrixProvider::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

} // namespace ZRenderTest
