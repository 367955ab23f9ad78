// What is where: reset; the typed setters (bool, int, float,
// Vec4f, matrix) and getters; derived matrices and winding;
// the keys of the state objects.
#include "zdrawd3d/D3DDeviceStates.h"

#include <algorithm>
#include <bit>

#include "zdrawstates/StateStorage.h"

namespace ZDraw {

namespace {

// The index is the draw contract's blend factor, 0 to 9, so 6 is D3D11_BLEND_SRC_ALPHA. The setter
// indexes the table and fromBlend searches it, so a change of order changes both directions
// together.
constexpr D3D11_BLEND kBlendFactors[10] = {D3D11_BLEND_ZERO,       D3D11_BLEND_ONE,
                                           D3D11_BLEND_SRC_COLOR,  D3D11_BLEND_INV_SRC_COLOR,
                                           D3D11_BLEND_DEST_COLOR, D3D11_BLEND_INV_DEST_COLOR,
                                           D3D11_BLEND_SRC_ALPHA,  D3D11_BLEND_INV_SRC_ALPHA,
                                           D3D11_BLEND_DEST_ALPHA, D3D11_BLEND_INV_DEST_ALPHA};

// The three helpers raise different codes: kInvalidData for a value out of range, kStateInvalid
// for a bad index and kFailure for a read-only state. The setters return before storing anything
// when they use one of them.
ZUtils::Result outOfRange()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, "Out of range", drawLogCategory());
}
ZUtils::Result invalidIndex()
{
    return ZUtils::raiseError(kStateInvalid, "Invalid index", drawLogCategory());
}
ZUtils::Result readOnly(uint32_t id)
{
    return ZUtils::raiseErrorf(ZUtils::kFailure, drawLogCategory(), "Attempting to set read-only state %d",
                               static_cast<int>(id));
}

// Undoes the setter's shift by one. Direct3D numbers both comparison functions and stencil
// operations from 1 to 8, the contract from 0 to 7, so D3D11_COMPARISON_LESS_EQUAL (4) reads back
// as 3. A value outside 1 to 8 reads as 7.
int32_t fromFunc(uint32_t value)
{
    return value >= 1 && value <= 8 ? static_cast<int32_t>(value) - 1 : 7;
}
// The position in the table is the contract's value; a factor that the table lacks reads as 9, the
// same as D3D11_BLEND_INV_DEST_ALPHA.
int32_t fromBlend(D3D11_BLEND value)
{
    const auto* found = std::find(std::begin(kBlendFactors), std::end(kBlendFactors), value);
    return found != std::end(kBlendFactors) ? static_cast<int32_t>(found - kBlendFactors) : 9;
}

// Writes value into field when it differs, raising the flag.
template <class Field, class Value>
void update(Field& field, Value value, bool& changed)
{
    // The comparison is made after the cast to the field's own type, so a value that the cast
    // makes equal to the stored one raises no flag. The flag is only ever raised here, never
    // lowered, which lets several updates gather in one flag.
    if (field != static_cast<Field>(value)) {
        field = static_cast<Field>(value);
        changed = true;
    }
}

// An identity matrix whose second diagonal element is -1. Multiplied behind a projection, it
// negates the clip-space y and leaves x, z and w alone.
Matrix4f flipY()
{
    Matrix4f y = Matrix4f::identity;
    y[1].y = -1.0f;
    return y;
}

} // namespace

// User, palette and texture matrices get their identity here and not in reset, because a later
// reset leaves them as the caller set them.
D3DDeviceStates::D3DDeviceStates(BlendFactors factors) : mBlendFactors(factors)
{
    for (uint32_t i = 0; i < kUserValues; ++i) {
        mUserMatrix[i] = Matrix4f::identity;
        mPaletteMatrix[i] = Matrix4f::identity;
    }
    for (Matrix4f& m : mTextureMatrix) {
        m = Matrix4f::identity;
    }
    reset();
}

// Returns the states to their defaults, but not all of them: the user values, the palette and
// texture matrices, the instance count, the scissor switch and what setDefaultTargetCurrent
// recorded stay as they are. A new state that must survive a reset belongs in the constructor
// instead.
void D3DDeviceStates::reset()
{
    // Marks every derived matrix as out of date, so each is computed from the identity matrices
    // below when it is next read.
    mDirty = 0xFFFFFFFF;
    mFrontFace = 0;
    mWorld = Matrix4f::identity;
    for (uint32_t v = 0; v < kViews; ++v) {
        mView[v] = mProjection[v] = mAdjProjection[v] = Matrix4f::identity;
    }
    // The scissor switch is saved across the clearing of the whole description, since no state id
    // in this class could bring it back.
    const bool scissor = mRasterizer.ScissorEnable;
    // Clearing also leaves DepthClipEnable at 0, which in Direct3D 11 turns off clipping by depth.
    // FrontCounterClockwise is lost here too and is worked out again by updateWinding at the end.
    mRasterizer = {};
    mRasterizer.FillMode = D3D11_FILL_SOLID;
    mRasterizer.CullMode = D3D11_CULL_BACK;
    mRasterizer.ScissorEnable = scissor;
    mDepthStencil = {};
    mDepthStencil.DepthEnable = 1;
    mDepthStencil.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    mDepthStencil.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
    // Both masks must be set by hand after the clearing: with 0 the stencil test would read and
    // write no bits. They take part in no setter here and so are not in the depth-stencil key.
    mDepthStencil.StencilReadMask = 0xFF;
    mDepthStencil.StencilWriteMask = 0xFF;
    mDepthStencil.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                               D3D11_COMPARISON_ALWAYS};
    mDepthStencil.BackFace = mDepthStencil.FrontFace;
    mStencilReference = 0;
    mBlend = {};
    // Without this Direct3D 11 uses only the first render target's entry for all eight, and the
    // index of StateColorWrite and StateBlending would have no effect beyond target 0.
    mBlend.IndependentBlendEnable = 1;
    for (D3D11_RENDER_TARGET_BLEND_DESC& target : mBlend.RenderTarget) {
        // Blending is off, and its factors of One and Zero with Add would pass the source through
        // unchanged if it were turned on. The write mask 0xF lets all four channels through.
        target = {0,
                  D3D11_BLEND_ONE,
                  D3D11_BLEND_ZERO,
                  D3D11_BLEND_OP_ADD,
                  D3D11_BLEND_ONE,
                  D3D11_BLEND_ZERO,
                  D3D11_BLEND_OP_ADD,
                  0xF};
    }
    mPaletteMatrixCount = 0;
    mClearColor = Vec4f(0, 0, 0, 1);
    mClearDepth = 1.0f;
    mClearStencil = 0;
    mFrontFaceMode = 0;
    mDepthClamp = mAlphaTest = mStencilTwoSide = false;
    mAlphaReference = 0.0f;
    // The contract's 7, which for the depth and stencil functions stands for
    // D3D11_COMPARISON_ALWAYS.
    mAlphaFunction = 7;
    mLineWidth = 1.0f;
    std::fill(std::begin(mModulate), std::end(mModulate), false);
    mLocalViewer = mRenormalize = mTextureTransform = mLighting = false;
    mAmbientLight = mEmissiveColor = mSpecularColor = mFogColor = Vec4f(0, 0, 0, 0);
    mAmbientColor = mDiffuseColor = Vec4f(1, 1, 1, 1);
    mShininess = 0.0f;
    mColorCombine = 1;
    mAlphaCombine = 0;
    mLightScale = 1.0f;
    mFog = false;
    mFogStart = mFogEnd = 0.0f;
    mFrameDuration = 0.0f;
    mWaitVSync = true;
    mDither = mTextureBitDepthClamp = false;
    mClipping = true;
    // All four flags are raised without comparing, so the defaults count as changes even where
    // they equal the former values.
    mRasterizerChanged = mDepthStencilChanged = mStencilReferenceChanged = mBlendChanged = true;
    // Must come after mFrontFace, mFrontFaceMode and the rasterizer description are set, because
    // it reads the first two and writes into the third.
    updateWinding();
}

// --- Setters.

ZUtils::Result D3DDeviceStates::set(uint32_t id, uint32_t index, bool value, bool& kept)
{
    // All setters share this contract: `kept` is true when this class handles the id for the given
    // value type, even if the call then fails. It turns false only for an unknown id, and then the
    // result is kSuccess, so a caller must look at both.
    kept = true;
    // Plain flags only choose their member in the switch and share the one write at the end.
    // States that fill a Direct3D description, check an index or have a result of their own return
    // from their case.
    bool* stored = nullptr;
    switch (id) {
    case StateWireframeMode:
        update(mRasterizer.FillMode, value ? D3D11_FILL_WIREFRAME : D3D11_FILL_SOLID, mRasterizerChanged);
        return ZUtils::kSuccess;
    case StateCullBackFacing:
        update(mRasterizer.CullMode, value ? D3D11_CULL_BACK : D3D11_CULL_NONE, mRasterizerChanged);
        return ZUtils::kSuccess;
    case StateDepthTest:
        update(mDepthStencil.DepthEnable, value ? 1 : 0, mDepthStencilChanged);
        return ZUtils::kSuccess;
    case StateDepthWrite:
        update(mDepthStencil.DepthWriteMask, value ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO,
               mDepthStencilChanged);
        return ZUtils::kSuccess;
    case StateStencilTest:
        update(mDepthStencil.StencilEnable, value ? 1 : 0, mDepthStencilChanged);
        return ZUtils::kSuccess;
    case StateColorWrite:
    case StateBlending:
        // A blend description has eight render targets. The check has to come before either array
        // access; most other states in this switch ignore the index.
        if (index >= 8) {
            return invalidIndex();
        }
        if (id == StateColorWrite) {
            update(mBlend.RenderTarget[index].RenderTargetWriteMask, value ? 0xF : 0, mBlendChanged);
        } else {
            update(mBlend.RenderTarget[index].BlendEnable, value ? 1 : 0, mBlendChanged);
        }
        return ZUtils::kSuccess;
    case StateDepthClamp: {
        // Direct3D 11 keeps depth clamping on: a change cannot be honoured.
        const bool changed = mDepthClamp != value;
        // The value is stored even though the change fails, so the getter returns it and setting
        // it again succeeds: from false, the first true gives kFailure and the second kSuccess.
        mDepthClamp = value;
        return changed ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    case StateWaitVSync:
        mWaitVSync = value;
        return ZUtils::kSuccess;
    case StateUserBool:
        if (index >= kUserValues) {
            return invalidIndex();
        }
        mUserBool[index] = value;
        return ZUtils::kSuccess;
    // From here on the cases touch no Direct3D description and raise no change flag; the values
    // are merely kept for whoever reads them.
    case StateAlphaTest:
        stored = &mAlphaTest;
        break;
    case StateStencilTwoSide:
        stored = &mStencilTwoSide;
        break;
    case StateModulateEmissive:
        stored = &mModulate[0];
        break;
    case StateModulateAmbient:
        stored = &mModulate[1];
        break;
    case StateModulateDiffuse:
        stored = &mModulate[2];
        break;
    case StateModulateSpecular:
        stored = &mModulate[3];
        break;
    case StateLocalViewer:
        stored = &mLocalViewer;
        break;
    case StateRenormalize:
        stored = &mRenormalize;
        break;
    case StateTextureTransform:
        stored = &mTextureTransform;
        break;
    case StateLighting:
        stored = &mLighting;
        break;
    case StateFog:
        stored = &mFog;
        break;
    case StateDither:
        stored = &mDither;
        break;
    case StateClipping:
        stored = &mClipping;
        break;
    case StateTextureBitDepthClamp:
        stored = &mTextureBitDepthClamp;
        break;
    default:
        kept = false;
        return ZUtils::kSuccess;
    }
    *stored = value;
    return ZUtils::kSuccess;
}

// Works in two stages. The first switch handles states with their own range or their own storage.
// The second finds the field for the nine depth and stencil states, which share the range 0 to 7
// and the shift to Direct3D's numbers.
ZUtils::Result D3DDeviceStates::set(uint32_t id, uint32_t index, int32_t value, bool& kept)
{
    kept = true;
    const bool comparison = value >= 0 && value <= 7;
    D3D11_DEPTH_STENCILOP_DESC& front = mDepthStencil.FrontFace;
    D3D11_DEPTH_STENCILOP_DESC& back = mDepthStencil.BackFace;
    switch (id) {
    case StatePaletteMatrixCount:
        if (value < 0 || value > 255)
            return outOfRange();
        mPaletteMatrixCount = value;
        return ZUtils::kSuccess;
    case StateClearStencil:
        mClearStencil = value;
        return ZUtils::kSuccess;
    case StateFrontFaceMode:
        if (value < 0 || value > 1)
            return outOfRange();
        mFrontFaceMode = value;
        // The mode is one of the inputs of the winding, which is stored ready-made in the
        // rasterizer description.
        updateWinding();
        return ZUtils::kSuccess;
    case StateAlphaFunction:
        if (!comparison)
            return outOfRange();
        mAlphaFunction = value;
        return ZUtils::kSuccess;
    case StateStencilReference:
        // A negative value wraps in the cast and comes back unchanged from the getter: -1 is held
        // as 0xFFFFFFFF. The reference has a flag of its own because Direct3D 11 takes it when the
        // depth-stencil state is bound, not as part of the state object.
        update(mStencilReference, static_cast<UINT>(value), mStencilReferenceChanged);
        return ZUtils::kSuccess;
    case StateColorCombine:
    case StateAlphaCombine:
        if (value < 0 || value > 1)
            return outOfRange();
        (id == StateColorCombine ? mColorCombine : mAlphaCombine) = value;
        return ZUtils::kSuccess;
    case StateInstanceCount:
        mInstanceCount = value;
        return ZUtils::kSuccess;
    case StateUserInteger:
        if (index >= kUserValues)
            return invalidIndex();
        mUserInteger[index] = value;
        return ZUtils::kSuccess;
    case StateSourceBlendFactor:
    case StateDestinationBlendFactor:
        // With shared factors the index is ignored and all eight targets receive the same factor,
        // which is why the getter may read target 0 for all. Otherwise each target has its own.
        // Only the colour factors are written; the alpha factors stay at reset's One and Zero.
        if (mBlendFactors == BlendFactors::Shared) {
            // The range check guards the table access below, which has exactly ten entries.
            if (value < 0 || value > 9)
                return outOfRange();
            for (D3D11_RENDER_TARGET_BLEND_DESC& target : mBlend.RenderTarget) {
                update(id == StateSourceBlendFactor ? target.SrcBlend : target.DestBlend, kBlendFactors[value],
                       mBlendChanged);
            }
            return ZUtils::kSuccess;
        }
        // The index is checked before the value, so a call with both wrong reports the index.
        if (index >= 8)
            return invalidIndex();
        if (value < 0 || value > 9)
            return outOfRange();
        update(id == StateSourceBlendFactor ? mBlend.RenderTarget[index].SrcBlend
                                            : mBlend.RenderTarget[index].DestBlend,
               kBlendFactors[value], mBlendChanged);
        return ZUtils::kSuccess;
    default:
        break;
    }
    // Points into the description so that the range check, the shift and the change flag are
    // written once. It stays null only on the path that returns from the default case.
    uint32_t* field = nullptr;
    switch (id) {
    case StateDepthFunction:
        field = reinterpret_cast<uint32_t*>(&mDepthStencil.DepthFunc);
        break;
    case StateStencilFunction:
        field = reinterpret_cast<uint32_t*>(&front.StencilFunc);
        break;
    case StateBackFaceStencilFunction:
        field = reinterpret_cast<uint32_t*>(&back.StencilFunc);
        break;
    case StateStencilFailOp:
        field = reinterpret_cast<uint32_t*>(&front.StencilFailOp);
        break;
    case StateStencilZFailOp:
        field = reinterpret_cast<uint32_t*>(&front.StencilDepthFailOp);
        break;
    case StateStencilPassOp:
        field = reinterpret_cast<uint32_t*>(&front.StencilPassOp);
        break;
    case StateBackFaceStencilFailOp:
        field = reinterpret_cast<uint32_t*>(&back.StencilFailOp);
        break;
    case StateBackFaceStencilZFailOp:
        field = reinterpret_cast<uint32_t*>(&back.StencilDepthFailOp);
        break;
    case StateBackFaceStencilPassOp:
        field = reinterpret_cast<uint32_t*>(&back.StencilPassOp);
        break;
    default:
        kept = false;
        return ZUtils::kSuccess;
    }
    // Checked only after the id is known, so that a foreign id with a large value is reported as
    // not kept and not as out of range.
    if (!comparison)
        return outOfRange();
    // The contract's 0 to 7 become Direct3D's 1 to 8: a depth function of 3 is stored as 4,
    // D3D11_COMPARISON_LESS_EQUAL, and a stencil operation of 0 as 1, D3D11_STENCIL_OP_KEEP.
    update(*field, static_cast<uint32_t>(value + 1), mDepthStencilChanged);
    return ZUtils::kSuccess;
}

ZUtils::Result D3DDeviceStates::set(uint32_t id, uint32_t index, float value, bool& kept)
{
    kept = true;
    switch (id) {
    case StateClearDepth:
        mClearDepth = value;
        return ZUtils::kSuccess;
    case StateAlphaReference:
        mAlphaReference = value;
        return ZUtils::kSuccess;
    case StateFogStart:
        mFogStart = value;
        return ZUtils::kSuccess;
    case StateFogEnd:
        mFogEnd = value;
        return ZUtils::kSuccess;
    case StatePolygonOffsetScale:
        update(mRasterizer.SlopeScaledDepthBias, value, mRasterizerChanged);
        return ZUtils::kSuccess;
    case StatePolygonOffsetBias:
        // The depth bias is an integer in Direct3D 11, so the fraction is cut off: 1.7 is stored
        // as 1 and read back as 1.0. Going from 1.2 to 1.7 therefore raises no flag.
        update(mRasterizer.DepthBias, static_cast<INT>(value), mRasterizerChanged);
        return ZUtils::kSuccess;
    case StateLineWidth:
        // Direct3D 11 draws lines one pixel wide only.
        mLineWidth = value;
        return ZUtils::kFailure;
    case StateDiffuseAlpha:
        // The alpha has no storage of its own: it is the w of the diffuse colour. Setting
        // StateDiffuseColor replaces it as well, while setDiffuseRgb keeps it.
        mDiffuseColor.w = value;
        return ZUtils::kSuccess;
    case StateShininess:
        mShininess = value;
        return ZUtils::kSuccess;
    case StateLightScale:
        mLightScale = value;
        return ZUtils::kSuccess;
    case StateUserFloat:
        if (index >= kUserValues)
            return invalidIndex();
        mUserFloat[index] = value;
        return ZUtils::kSuccess;
    default:
        kept = false;
        return ZUtils::kSuccess;
    }
}

ZUtils::Result D3DDeviceStates::set(uint32_t id, uint32_t index, const Vec4f& value, bool& kept)
{
    kept = true;
    switch (id) {
    case StateClearColor:
        mClearColor = value;
        return ZUtils::kSuccess;
    case StateAmbientLight:
        mAmbientLight = value;
        return ZUtils::kSuccess;
    case StateEmissiveColor:
        mEmissiveColor = value;
        return ZUtils::kSuccess;
    case StateAmbientColor:
        mAmbientColor = value;
        return ZUtils::kSuccess;
    case StateDiffuseColor:
        mDiffuseColor = value;
        return ZUtils::kSuccess;
    case StateSpecularColor:
        mSpecularColor = value;
        return ZUtils::kSuccess;
    case StateFogColor:
        mFogColor = value;
        return ZUtils::kSuccess;
    // The scene colour is computed by the getter from ambient, emissive and light scale, so there
    // is nothing to store.
    case StateSceneColor:
        return readOnly(id);
    case StateUserVec4f:
        if (index >= kUserValues)
            return invalidIndex();
        mUserVec4f[index] = value;
        return ZUtils::kSuccess;
    default:
        kept = false;
        return ZUtils::kSuccess;
    }
}

// Changes the colour without disturbing an alpha set earlier through StateDiffuseAlpha or
// StateDiffuseColor.
void D3DDeviceStates::setDiffuseRgb(const Vec4f& value)
{
    mDiffuseColor = Vec4f(value.x, value.y, value.z, mDiffuseColor.w);
}

ZUtils::Result D3DDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value, bool& kept)
{
    kept = true;
    switch (id) {
    case StateWorldMatrix:
        mWorld = value;
        // Counts the accepted settings of the world, view, projection and texture matrices, so
        // that a reader can notice a change by comparing numbers. Palette and user matrices do not
        // count.
        ++mMatrixChanges;
        // Every derived matrix that contains the world: 0x01, 0x08, 0x10, 0x20, 0x40 and 0x80 make
        // 0xF9. The two view-projection products (0x02 and 0x04) and the inverse view (0x100) do
        // not depend on it and stay valid.
        mDirty |= 0xF9;
        return ZUtils::kSuccess;
    case StateViewMatrix:
        if (index >= kViews)
            return invalidIndex();
        mView[index] = value;
        ++mMatrixChanges;
        // Everything but the inverse world matrix (0x40), the only derived matrix without the view
        // in it: 0x1FF less 0x40 is 0x1BF. The bits cover all views, so changing one view has the
        // others computed again too.
        mDirty |= 0x1BF;
        return ZUtils::kSuccess;
    case StateProjectionMatrix:
        if (index >= kViews)
            return invalidIndex();
        mProjection[index] = value;
        ++mMatrixChanges;
        if (!mDefaultTarget) {
            mAdjProjection[index] = adjusted(value);
            mDirty |= 0x14;
        }
        mDirty |= 0x0A;
        return ZUtils::kSuccess;
    case StateTextureMatrix:
        if (index >= kTextureMatrices)
            return invalidIndex();
        mTextureMatrix[index] = value;
        ++mMatrixChanges;
        return ZUtils::kSuccess;
    case StatePaletteMatrix:
    case StateUserMatrix:
        if (index >= kUserValues)
            return invalidIndex();
        (id == StatePaletteMatrix ? mPaletteMatrix : mUserMatrix)[index] = value;
        return ZUtils::kSuccess;
    default:
        break;
    }
    // A matrix that may only be read is refused with an error and `kept` true; any id left after
    // this is simply not handled here.
    if (isReadOnlyState(id)) {
        return readOnly(id);
    }
    kept = false;
    return ZUtils::kSuccess;
}

// --- Getters.

ZUtils::Result D3DDeviceStates::get(uint32_t id, uint32_t index, bool& value, bool& kept) const
{
    // The getters use `kept` as the setters do. On an unknown id or a bad index `value` is left as
    // the caller passed it, so it must not be used without checking both results.
    kept = true;
    switch (id) {
    case StateWireframeMode:
        value = mRasterizer.FillMode == D3D11_FILL_WIREFRAME;
        break;
    case StateCullBackFacing:
        value = mRasterizer.CullMode == D3D11_CULL_BACK;
        break;
    case StateDepthTest:
        value = mDepthStencil.DepthEnable == 1;
        break;
    case StateDepthWrite:
        value = mDepthStencil.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL;
        break;
    case StateStencilTest:
        value = mDepthStencil.StencilEnable == 1;
        break;
    case StateColorWrite:
    case StateBlending:
        if (index >= 8)
            return invalidIndex();
        // Compares with exactly what the setter writes, 0xF or 1, so a partial write mask would
        // read as false.
        value = id == StateColorWrite ? mBlend.RenderTarget[index].RenderTargetWriteMask == 0xF
                                      : mBlend.RenderTarget[index].BlendEnable == 1;
        break;
    case StateDepthClamp:
        value = mDepthClamp;
        break;
    case StateWaitVSync:
        value = mWaitVSync;
        break;
    case StateUserBool:
        if (index >= kUserValues)
            return invalidIndex();
        value = mUserBool[index];
        break;
    case StateAlphaTest:
        value = mAlphaTest;
        break;
    case StateStencilTwoSide:
        value = mStencilTwoSide;
        break;
    case StateModulateEmissive:
        value = mModulate[0];
        break;
    case StateModulateAmbient:
        value = mModulate[1];
        break;
    case StateModulateDiffuse:
        value = mModulate[2];
        break;
    case StateModulateSpecular:
        value = mModulate[3];
        break;
    case StateLocalViewer:
        value = mLocalViewer;
        break;
    case StateRenormalize:
        value = mRenormalize;
        break;
    case StateTextureTransform:
        value = mTextureTransform;
        break;
    case StateLighting:
        value = mLighting;
        break;
    case StateFog:
        value = mFog;
        break;
    case StateDither:
        value = mDither;
        break;
    case StateClipping:
        value = mClipping;
        break;
    case StateTextureBitDepthClamp:
        value = mTextureBitDepthClamp;
        break;
    case StateLightEnabled:
        value = false;
        break; // no light list of this driver yet
    default:
        kept = false;
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result D3DDeviceStates::get(uint32_t id, uint32_t index, int32_t& value, bool& kept) const
{
    kept = true;
    const D3D11_DEPTH_STENCILOP_DESC& front = mDepthStencil.FrontFace;
    const D3D11_DEPTH_STENCILOP_DESC& back = mDepthStencil.BackFace;
    switch (id) {
    case StatePaletteMatrixCount:
        value = mPaletteMatrixCount;
        break;
    case StateClearStencil:
        value = mClearStencil;
        break;
    case StateFrontFaceMode:
        value = mFrontFaceMode;
        break;
    case StateAlphaFunction:
        value = mAlphaFunction;
        break;
    case StateStencilReference:
        value = static_cast<int32_t>(mStencilReference);
        break;
    case StateColorCombine:
        value = mColorCombine;
        break;
    case StateAlphaCombine:
        value = mAlphaCombine;
        break;
    case StateInstanceCount:
        value = mInstanceCount;
        break;
    case StateDepthFunction:
        value = fromFunc(mDepthStencil.DepthFunc);
        break;
    case StateStencilFunction:
        value = fromFunc(front.StencilFunc);
        break;
    case StateBackFaceStencilFunction:
        value = fromFunc(back.StencilFunc);
        break;
    case StateStencilFailOp:
        value = fromFunc(front.StencilFailOp);
        break;
    case StateStencilZFailOp:
        value = fromFunc(front.StencilDepthFailOp);
        break;
    case StateStencilPassOp:
        value = fromFunc(front.StencilPassOp);
        break;
    case StateBackFaceStencilFailOp:
        value = fromFunc(back.StencilFailOp);
        break;
    case StateBackFaceStencilZFailOp:
        value = fromFunc(back.StencilDepthFailOp);
        break;
    case StateBackFaceStencilPassOp:
        value = fromFunc(back.StencilPassOp);
        break;
    case StateSourceBlendFactor:
    case StateDestinationBlendFactor:
        // All targets hold the same factor in this mode, so the first one answers for any index,
        // even one of 8 or more.
        if (mBlendFactors == BlendFactors::Shared)
            index = 0;
        if (index >= 8)
            return invalidIndex();
        value = fromBlend(id == StateSourceBlendFactor ? mBlend.RenderTarget[index].SrcBlend
                                                       : mBlend.RenderTarget[index].DestBlend);
        break;
    case StateUserInteger:
        if (index >= kUserValues)
            return invalidIndex();
        value = mUserInteger[index];
        break;
    case StateLightCount:
    case StateLightType:
    case StateLightsTypes:
        value = 0;
        break; // no light list of this driver yet
    default:
        kept = false;
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result D3DDeviceStates::get(uint32_t id, uint32_t index, float& value, bool& kept) const
{
    kept = true;
    switch (id) {
    case StateClearDepth:
        value = mClearDepth;
        break;
    case StateAlphaReference:
        value = mAlphaReference;
        break;
    case StateFogStart:
        value = mFogStart;
        break;
    case StateFogEnd:
        value = mFogEnd;
        break;
    case StatePolygonOffsetScale:
        value = mRasterizer.SlopeScaledDepthBias;
        break;
    case StatePolygonOffsetBias:
        value = static_cast<float>(mRasterizer.DepthBias);
        break;
    case StateLineWidth:
        value = mLineWidth;
        break;
    case StateDiffuseAlpha:
        value = mDiffuseColor.w;
        break;
    case StateShininess:
        value = mShininess;
        break;
    case StateLightScale:
        value = mLightScale;
        break;
    case StateFrameDuration:
        value = mFrameDuration;
        break;
    case StateUserFloat:
        if (index >= kUserValues)
            return invalidIndex();
        value = mUserFloat[index];
        break;
    default:
        kept = false;
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result D3DDeviceStates::get(uint32_t id, uint32_t index, Vec4f& value, bool& kept) const
{
    kept = true;
    switch (id) {
    case StateClearColor:
        value = mClearColor;
        break;
    case StateAmbientLight:
        value = mAmbientLight;
        break;
    case StateEmissiveColor:
        value = mEmissiveColor;
        break;
    case StateAmbientColor:
        value = mAmbientColor;
        break;
    case StateDiffuseColor:
        value = mDiffuseColor;
        break;
    case StateSpecularColor:
        value = mSpecularColor;
        break;
    case StateFogColor:
        value = mFogColor;
        break;
    case StateSceneColor:
        // Ambient colour times ambient light plus emissive colour, then times the light scale, for
        // all four components. With 1.0, 0.2, 0.1 and a scale of 2, a component gives (1.0 * 0.2 +
        // 0.1) * 2 = 0.6.
        value = Vec4f(
            mAmbientColor.x * mAmbientLight.x + mEmissiveColor.x, mAmbientColor.y * mAmbientLight.y + mEmissiveColor.y,
            mAmbientColor.z * mAmbientLight.z + mEmissiveColor.z, mAmbientColor.w * mAmbientLight.w + mEmissiveColor.w);
        value = Vec4f(value.x * mLightScale, value.y * mLightScale, value.z * mLightScale, value.w * mLightScale);
        break;
    case StateUserVec4f:
        if (index >= kUserValues)
            return invalidIndex();
        value = mUserVec4f[index];
        break;
    default:
        // The light vectors are answered with zero; only ids that are neither listed above nor
        // light vectors are reported as not kept.
        kept = isLightVectorState(id);
        if (kept)
            value = Vec4f(0, 0, 0, 0); // no light list of this driver yet
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result D3DDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value, bool& kept) const
{
    kept = true;
    // One index check for the per-view matrices whose ids lie from StateViewMatrix to
    // StateNormalMatrix; the states named here use the index differently or not at all. The test
    // leans on the order of the ids, so a per-view matrix outside that range needs a check in its
    // own case, as the inverse view matrices have.
    const bool perView = id != StateWorldMatrix && id != StateInverseWorldMatrix && id != StateTextureMatrix &&
                         id != StatePaletteMatrix && id != StateUserMatrix;
    if (perView && id >= StateViewMatrix && id <= StateNormalMatrix && index >= kViews) {
        return invalidIndex();
    }
    switch (id) {
    case StateWorldMatrix:
        value = mWorld;
        break;
    case StateViewMatrix:
        value = mView[index];
        break;
    case StateProjectionMatrix:
        value = mProjection[index];
        break;
    case StateAdjProjectionMatrix:
        // The default target uses the projection as it was set; any other target uses the copy
        // with y negated.
        value = mDefaultTarget ? mProjection[index] : mAdjProjection[index];
        break;
    case StateViewProjectionMatrix:
        // A derived matrix must be brought up to date through its own bit before it is copied;
        // reading the member alone could give an old value.
        updateMatrices(0x02);
        value = mViewProjection[index];
        break;
    case StateViewAdjProjectionMatrix:
        updateMatrices(0x04);
        value = mViewAdjProjection[index];
        break;
    case StateWorldViewMatrix:
        updateMatrices(0x01);
        value = mWorldView[index];
        break;
    case StateWorldViewProjectionMatrix:
        updateMatrices(0x08);
        value = mWorldViewProjection[index];
        break;
    case StateWorldViewAdjProjectionMatrix:
        updateMatrices(0x10);
        value = mWorldViewAdjProjection[index];
        break;
    case StateNormalMatrix:
        updateMatrices(0x20);
        value = mNormal[index];
        break;
    case StateInverseWorldMatrix:
        updateMatrices(0x40);
        value = mInverseWorld;
        break;
    case StateInverseWorldViewMatrix:
        if (index >= kViews)
            return invalidIndex();
        updateMatrices(0x80);
        value = mInverseWorldView[index];
        break;
    case StateInverseViewMatrix:
        if (index >= kViews)
            return invalidIndex();
        updateMatrices(0x100);
        value = mInverseView[index];
        break;
    case StateTextureMatrix:
        if (index >= kTextureMatrices)
            return invalidIndex();
        value = mTextureMatrix[index];
        break;
    case StatePaletteMatrix:
    case StateUserMatrix:
        if (index >= kUserValues)
            return invalidIndex();
        value = (id == StatePaletteMatrix ? mPaletteMatrix : mUserMatrix)[index];
        break;
    case StateLightViewMatrix:
    case StateLightProjectionMatrix:
    case StateLightViewProjectionMatrix:
    case StateLightWorldViewProjectionMatrix:
        value = Matrix4f::identity;
        break; // no light list yet
    default:
        kept = false;
        break;
    }
    return ZUtils::kSuccess;
}

// --- Derived matrices, winding and render targets.

Matrix4f D3DDeviceStates::adjusted(const Matrix4f& projection) const
{
    Matrix4f out;
    // The flip comes behind the projection, in the same order as view and then projection, so it
    // acts on clip space. It mirrors the image and with it the winding of every triangle, which
    // updateWinding makes up for.
    out.product(projection, flipY());
    return out;
}

// Brings the cached matrices named by the bits in `wanted` up to date. It is const because it
// changes only caches. The bits are 0x01 world-view, 0x02 view-projection, 0x04
// view-adjusted-projection, 0x08 and 0x10 the same two with the world in front, 0x20 normal, 0x40
// inverse world, 0x80 inverse world-view and 0x100 inverse view. Each stage computes whatever is
// out of date in it, not just what was wanted.
void D3DDeviceStates::updateMatrices(uint32_t wanted) const
{
    if ((mDirty & wanted) == 0) {
        return;
    }
    const uint32_t n = std::max(1u, mViews);
    for (uint32_t v = 0; v < n; ++v) {
        if (mDirty & 0x02)
            mViewProjection[v].product(mView[v], mProjection[v]);
        if (mDirty & 0x04)
            mViewAdjProjection[v].product(mView[v], mDefaultTarget ? mProjection[v] : mAdjProjection[v]);
        if (mDirty & 0x01)
            mWorldView[v].product(mWorld, mView[v]);
    }
    // Runs after the first loop because these products reuse the view-projection matrices made
    // there.
    for (uint32_t v = 0; v < n; ++v) {
        if (mDirty & 0x08)
            mWorldViewProjection[v].product(mWorld, mViewProjection[v]);
        if (mDirty & 0x10)
            mWorldViewAdjProjection[v].product(mWorld, mViewAdjProjection[v]);
    }
    // The five products are now valid. After a new world matrix mDirty holds at least 0xF9;
    // reading the world-view-projection leaves 0xE0 of these and returns below, so the costlier
    // inverses wait until one of them is wanted.
    mDirty &= ~0x1Fu;
    if ((mDirty & wanted) == 0) {
        return;
    }
    for (uint32_t v = 0; v < n; ++v) {
        // The transposed inverse of the world-view keeps normals perpendicular to surfaces under
        // uneven scaling: a scale of 2, 1, 1 scales the normals by 0.5, 1, 1. It relies on the
        // world-view computed in the stage above.
        if (mDirty & 0x20) {
            Matrix4f inverse;
            inverse.invertAffine(mWorldView[v]);
            mNormal[v].transpose(inverse);
            mNormal[v][3] = Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
        }
        if (mDirty & 0x80)
            mInverseWorldView[v].invert(mWorldView[v]);
        if (mDirty & 0x100)
            mInverseView[v].invert(mView[v]);
    }
    // The inverse world does not depend on a view, so one matrix outside the loop is enough.
    if (mDirty & 0x40)
        mInverseWorld.invert(mWorld);
    mDirty &= ~0x1E0u;
}

// Returns a reference into the cache, whose content changes with the next update after a matrix is
// set; copy it to keep it. The view is not checked here, so the caller must pass one below kViews.
const Matrix4f& D3DDeviceStates::worldViewProjection(uint32_t view) const
{
    updateMatrices(0x08);
    return mWorldViewProjection[view];
}

void D3DDeviceStates::setFrontFace(uint32_t value)
{
    // updateWinding always raises the rasterizer flag, so an unchanged value has to stop here to
    // avoid a needless change.
    if (value == mFrontFace) {
        return;
    }
    mFrontFace = value;
    updateWinding();
}

// Tells the states which kind of target is bound and how many views it has. The view count is held
// between 1 and kViews, so 0 counts as 1.
void D3DDeviceStates::setDefaultTargetCurrent(bool isDefault, uint32_t views)
{
    mDefaultTarget = isDefault;
    mViews = std::max(1u, std::min(views, kViews));
    // The projection setter leaves the adjusted copies alone while the default target is current,
    // so they are made afresh when another target takes over.
    if (!isDefault) {
        for (uint32_t v = 0; v < mViews; ++v) {
            mAdjProjection[v] = adjusted(mProjection[v]);
        }
    }
    // The two products with the adjusted projection (0x04 and 0x10) choose between the plain and
    // the flipped matrix by the target, so both are out of date after a switch.
    mDirty |= 0x14;
    // Has to follow the change of mDefaultTarget, which decides whether the winding is turned
    // round.
    updateWinding();
}

// Combines three switches, each of which reverses the front face: the mode, mFrontFace being 1,
// and a target other than the default one, where the negated y mirrors the triangles. With mode 0
// and mFrontFace 0 the result is 0 on the default target and 1 on another; with mFrontFace 1 as
// well, the other target is back at 0.
void D3DDeviceStates::updateWinding()
{
    BOOL counterClockwise = mFrontFace != 1 ? mFrontFaceMode : !mFrontFaceMode;
    if (!mDefaultTarget) {
        counterClockwise = !counterClockwise;
    }
    mRasterizer.FrontCounterClockwise = counterClockwise;
    mRasterizerChanged = true;
}

// --- Keys of the state objects.

RasterizerKey D3DDeviceStates::rasterizerKey() const
{
    // Holds the rasterizer fields that vary here; a further field that becomes settable must join
    // the key, or two different descriptions would share one. The slope bias goes in by its bits,
    // which makes comparison exact: 0.0 and -0.0 give different keys.
    return {mRasterizer.FillMode,
            mRasterizer.CullMode,
            mRasterizer.FrontCounterClockwise,
            mRasterizer.DepthBias,
            static_cast<int64_t>(std::bit_cast<uint32_t>(mRasterizer.SlopeScaledDepthBias)),
            mRasterizer.ScissorEnable};
}

// Packs the varying fields without overlap: depth enable in bit 0, write mask in bit 1, depth
// function in bits 2 to 5, stencil enable in bit 6, the front face from bit 32 and the back face
// from bit 48. Functions and operations reach 8 and so need four bits each. The state after reset
// gives 0x13 in the low half and 0x8111 for each face.
uint64_t D3DDeviceStates::depthStencilKey() const
{
    auto face = [](const D3D11_DEPTH_STENCILOP_DESC& f) {
        return uint64_t(f.StencilFailOp & 0xF) | uint64_t(f.StencilDepthFailOp & 0xF) << 4 |
               uint64_t(f.StencilPassOp & 0xF) << 8 | uint64_t(f.StencilFunc & 0xF) << 12;
    };
    return uint64_t(mDepthStencil.DepthEnable & 1) | uint64_t(mDepthStencil.DepthWriteMask & 1) << 1 |
           uint64_t(mDepthStencil.DepthFunc & 0xF) << 2 | uint64_t(mDepthStencil.StencilEnable & 1) << 6 |
           face(mDepthStencil.FrontFace) << 32 | face(mDepthStencil.BackFace) << 48;
}

} // namespace ZDraw
