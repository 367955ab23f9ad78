/*
 * Maps the engine's pixel formats, known by class id, to DXGI formats and back. The table lists
 * the built-in pairs; add() takes one pair with the device's support flags and files it for 2D
 * textures, for volume textures and for the way back, and the find methods and createPixelFormat()
 * then read those maps. Since a texture entry once made is not replaced, the order of the add()
 * calls decides which format a class id gets. The two typeless functions use no map and name the
 * typed formats for the views of a depth texture.
 */
#include "zdrawd3d/D3DPixelFormats.h"

#include <cstring>
#include <iterator>

namespace ZDraw {

namespace {

// In registration order: the typeless depth formats come before their typed forms, so
// textures of depth pixel formats can carry both a depth view and a shader view.
const D3DPixelFormats::BuiltIn kBuiltIn[] = {
    {ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BEC-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BED-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{256D5364-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R16_TYPELESS},
    {ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R24G8_TYPELESS},
    {ZUtils::UUID::literal("{256D5366-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R32_TYPELESS},
    {ZUtils::UUID::literal("{9D8F595E-B04D-11DA-8F00-000FEAE922AD}"), DXGI_FORMAT_R16_FLOAT},
    {ZUtils::UUID::literal("{9D8F595F-B04D-11DA-8F00-000FEAE922AD}"), DXGI_FORMAT_R16G16_FLOAT},
    {ZUtils::UUID::literal("{256D5361-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R16G16B16A16_FLOAT},
    {ZUtils::UUID::literal("{FD5B158A-B04D-11DA-8F00-000FEAE922AD}"), DXGI_FORMAT_R32_FLOAT},
    {ZUtils::UUID::literal("{FD5B158B-B04D-11DA-8F00-000FEAE922AD}"), DXGI_FORMAT_R32G32_FLOAT},
    {ZUtils::UUID::literal("{256D5363-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R32G32B32A32_FLOAT},
    {ZUtils::UUID::literal("{ABC0C20E-8FE9-11D9-97C2-001111249366}"), DXGI_FORMAT_R8G8B8A8_SINT},
    {ZUtils::UUID::literal("{ABC0C20F-8FE9-11D9-97C2-001111249366}"), DXGI_FORMAT_R16G16B16A16_SINT},
    {ZUtils::UUID::literal("{B78A47AC-E96E-11D9-8F00-000FEAE922AD}"), DXGI_FORMAT_R16G16B16A16_UINT},
    {ZUtils::UUID::literal("{C1578F15-6656-11DA-8CCC-00FF90B54E33}"), DXGI_FORMAT_R16G16_UINT},
    {ZUtils::UUID::literal("{46CF3A85-69CA-11E0-A771-90FBA6984601}"), DXGI_FORMAT_R32G32B32A32_UINT},
    {ZUtils::UUID::literal("{256D5360-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R16G16B16A16_FLOAT},
    {ZUtils::UUID::literal("{256D5362-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R32G32B32A32_FLOAT},
    {ZUtils::UUID::literal("{2021CD48-6657-11DA-8CCC-00FF90B54E33}"), DXGI_FORMAT_R16G16B16A16_UINT},
    {ZUtils::UUID::literal("{C1578F14-6656-11DA-8CCC-00FF90B54E33}"), DXGI_FORMAT_R8G8_UNORM},
    {ZUtils::UUID::literal("{D7737256-FDF3-11D9-93F5-0003C923BD89}"), DXGI_FORMAT_BC1_UNORM},
    {ZUtils::UUID::literal("{D7737257-FDF3-11D9-93F5-0003C923BD89}"), DXGI_FORMAT_BC2_UNORM},
    {ZUtils::UUID::literal("{D7737258-FDF3-11D9-93F5-0003C923BD89}"), DXGI_FORMAT_BC2_UNORM},
    {ZUtils::UUID::literal("{D7737259-FDF3-11D9-93F5-0003C923BD89}"), DXGI_FORMAT_BC3_UNORM},
    {ZUtils::UUID::literal("{D773725A-FDF3-11D9-93F5-0003C923BD89}"), DXGI_FORMAT_BC3_UNORM},
    {ZUtils::UUID::literal("{0324255C-92D2-11DC-8658-001BFC65C205}"), DXGI_FORMAT_BC4_UNORM},
    {ZUtils::UUID::literal("{0324255D-92D2-11DC-8658-001BFC65C205}"), DXGI_FORMAT_BC5_UNORM},
    {ZUtils::UUID::literal("{428C92E8-AECE-11E0-B250-90FBA6984601}"), DXGI_FORMAT_R8_UNORM},
    {ZUtils::UUID::literal("{428C92E9-AECE-11E0-B250-90FBA6984601}"), DXGI_FORMAT_R8_SNORM},
    {ZUtils::UUID::literal("{428C92EA-AECE-11E0-B250-90FBA6984601}"), DXGI_FORMAT_R16_UNORM},
    {ZUtils::UUID::literal("{428C92EB-AECE-11E0-B250-90FBA6984601}"), DXGI_FORMAT_R16_SNORM},
    {ZUtils::UUID::literal("{0E051BF6-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BF7-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BF5-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{F80C4428-6656-11DA-8CCC-00FF90B54E33}"), DXGI_FORMAT_R16G16B16A16_UNORM},
    {ZUtils::UUID::literal("{0E051BF4-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BF3-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BF0-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BF1-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{0E051BF2-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM},
    {ZUtils::UUID::literal("{256D5364-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_R16_UINT},
    {ZUtils::UUID::literal("{256D5364-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_D16_UNORM},
    {ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_D24_UNORM_S8_UINT},
    {ZUtils::UUID::literal("{256D5366-17A2-11D9-B851-0050DADF7A2A}"), DXGI_FORMAT_D32_FLOAT},
};

// False covers both a null format and one that cannot give its class id; use classId only after
// true.
bool classIdOf(PixelFormat* format, ZUtils::UUID& classId)
{
    return format != nullptr && ZUtils::succeeded(format->getClassId(classId));
}

// The format registered for the pixel format's class id, `unregistered` for a class id
// without one; DXGI_FORMAT_UNKNOWN for a pixel format without a class id.
DXGI_FORMAT findFormat(const std::map<ZUtils::UUID, DXGI_FORMAT, UUIDLess>& formats, PixelFormat* format,
                       DXGI_FORMAT unregistered)
{
    ZUtils::UUID classId;
    if (!classIdOf(format, classId)) {
        return DXGI_FORMAT_UNKNOWN;
    }
    auto found = formats.find(classId);
    return found != formats.end() ? found->second : unregistered;
}

} // namespace

// Orders ids by their raw bytes. The order has no meaning beyond being the same on each call,
// which is what the maps need; two ids are one key only when all their bytes match.
bool UUIDLess::operator()(const ZUtils::UUID& a, const ZUtils::UUID& b) const
{
    return std::memcmp(&a, &b, sizeof(ZUtils::UUID)) < 0;
}

D3DPixelFormats::BuiltInRows D3DPixelFormats::builtIn()
{
    return {std::begin(kBuiltIn), std::end(kBuiltIn)};
}

// Files one pair by what the device supports. emplace leaves an existing key alone, so the first
// supported format of a class id wins: class 256D5364 added as R16_TYPELESS, then R16_UINT, then
// D16_UNORM stays R16_TYPELESS in m2D. If the typeless format lacks 2D support, the next supported
// one takes its place.
void D3DPixelFormats::add(UINT support, const ZUtils::UUID& classId, DXGI_FORMAT format)
{
    // Tested apart from volumes, as a device may support a format for one kind of texture and not
    // for the other.
    if ((support & D3D11_FORMAT_SUPPORT_TEXTURE2D) != 0) {
        m2D.emplace(classId, format);
    }
    if ((support & D3D11_FORMAT_SUPPORT_TEXTURE3D) != 0) {
        mVolume.emplace(classId, format);
    }
    // Done whatever the support flags say, so a format that neither texture map took can still be
    // turned back into a pixel format. D16_UNORM, for one, leads back to class 256D5364 although
    // m2D may hold R16_TYPELESS for that class.
    mReverse.emplace(format, classId);
}

// The maps are emptied together: add() does not overwrite texture entries, so a map left filled
// would go on giving the formats of the earlier registration.
void D3DPixelFormats::clear()
{
    m2D.clear();
    mVolume.clear();
    mReverse.clear();
}

// A class id without a 2D entry falls back to R8G8B8A8_UNORM, so the result does not tell whether
// the format was registered.
DXGI_FORMAT D3DPixelFormats::findTextureFormat(PixelFormat* format) const
{
    return findFormat(m2D, format, DXGI_FORMAT_R8G8B8A8_UNORM);
}

// No fallback here, unlike findTextureFormat(): DXGI_FORMAT_UNKNOWN also stands for a class id
// without volume support, so callers can test for it.
DXGI_FORMAT D3DPixelFormats::findVolumeFormat(PixelFormat* format) const
{
    return findFormat(mVolume, format, DXGI_FORMAT_UNKNOWN);
}

// Empty when the DXGI format has no entry. Otherwise the object is made from the class id that
// add() recorded.
ZUtils::Ptr<PixelFormat> D3DPixelFormats::createPixelFormat(DXGI_FORMAT format) const
{
    auto found = mReverse.find(format);
    if (found == mReverse.end()) {
        return {};
    }
    return ZUtils::Ptr<PixelFormat>(found->second);
}

// A shader view needs a readable format over typeless depth storage. R24G8 maps to the format that
// exposes the 24 depth bits and leaves out the 8 stencil bits. DXGI_FORMAT_UNKNOWN means the
// format is not one of these typeless ones.
DXGI_FORMAT D3DPixelFormats::typelessShaderView(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R32_TYPELESS:
        return DXGI_FORMAT_R32_FLOAT;
    case DXGI_FORMAT_R24G8_TYPELESS:
        return DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    case DXGI_FORMAT_R16_TYPELESS:
        return DXGI_FORMAT_R16_UNORM;
    default:
        return DXGI_FORMAT_UNKNOWN;
    }
}

// Counterpart of typelessShaderView() for the depth view, with the same inputs: storage
// R32_TYPELESS is written as D32_FLOAT and read as R32_FLOAT. A typeless format added to one
// switch belongs in the other too, or its texture lacks one of the two views.
DXGI_FORMAT D3DPixelFormats::typelessDepth(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R32_TYPELESS:
        return DXGI_FORMAT_D32_FLOAT;
    case DXGI_FORMAT_R24G8_TYPELESS:
        return DXGI_FORMAT_D24_UNORM_S8_UINT;
    case DXGI_FORMAT_R16_TYPELESS:
        return DXGI_FORMAT_D16_UNORM;
    default:
        return DXGI_FORMAT_UNKNOWN;
    }
}

} // namespace ZDraw
