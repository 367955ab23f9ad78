// What the environment-map renderers share, whichever way they draw the faces: the cube
// target, box, depth format and clip planes with their stored fields, the parent link
// as the only input, the six face cameras, the depth buffer and face targets the faces
// are drawn into (dropped when the draw device releases its objects, made again at the
// next drawing) and the once-per-user-value gate of the drawing.
//
//     class EnvMapRendererImpl final
//         : public ZScene::EnvMapRendererBase<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
//               ZScene::EnvMapRenderer, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent,
//               ZMessage::Receiver>>> { ... scheduleRender, render, the stored form ... };
#pragma once

#include <stdint.h>

#include <optional>

#include "zdraw/DeviceMessages.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/Persistent.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscene/Node.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenerenderables/EnvMapRenderer.h"

namespace ZScene {

template <class Base>
class EnvMapRendererBase : public Base {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kFaces = 6;

    explicit EnvMapRendererBase(ZUtils::Unknown* outer) : Base(outer), mFormat(ZImageTools::kFormatD16)
    {
        ZMessage::CMessageManager messages;
        mSubscribed =
            messages && ZUtils::succeeded(messages->subscribe(nullptr, receiver(), ZDraw::kMessageDeviceObjectsReleased,
                                                              0, &ZDraw::Renderer::kIID));
    }
    ~EnvMapRendererBase() override
    {
        if (!mSubscribed)
            return;
        ZMessage::CMessageManager messages;
        if (messages)
            messages->unsubscribeFiltered(nullptr, receiver(), ZDraw::kMessageDeviceObjectsReleased, 0,
                                          &ZDraw::Renderer::kIID);
    }

    // Node: the one input is the parent link (kAttrWorldMatrix, slot 0); the box placed
    // by the world matrix, no further updates asked.
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override
    {
        if (id != kAttrWorldMatrix || slot != 0) {
            *sourceNode = nullptr;
            return ZUtils::kFailure;
        }
        return this->mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    }
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override
    {
        if (id != kAttrWorldMatrix || slot != 0)
            return ZUtils::kFailure;
        return this->mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
    }
    void update(UpdateContext*, UpdateState& state, uint32_t) override
    {
        state.box = mBox.transform(worldMatrix());
        state.hasBox = true;
        state.wantsUpdate = false;
    }

    // EnvMapRenderer
    ZUtils::Result setTarget(ZRender::RenderCubeTexture* target) override
    {
        if (target == mTarget.get())
            return ZUtils::kSuccess;
        mTarget = target;
        // The face targets draw into the old cube's faces.
        releaseTargets();
        modified();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getTarget(ZRender::RenderCubeTexture** out) override
    {
        *out = ZUtils::Ptr<ZRender::RenderCubeTexture>(mTarget).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setBox(const ZMath::Box3f& box) override
    {
        if (box == mBox)
            return ZUtils::kSuccess;
        mBox = box;
        modified();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getBox(ZMath::Box3f& out) override
    {
        out = mBox;
        return ZUtils::kSuccess;
    }
    // Keeps the format's class id; kInvalidData for no format.
    ZUtils::Result setFormat(ZImageTools::PixelFormat* format) override
    {
        if (!format)
            return ZUtils::kInvalidData;
        ZUtils::UUID classId;
        ZUtils::Result result = format->getClassId(classId);
        if (ZUtils::failed(result))
            return result;
        if (classId != mFormat) {
            mFormat = classId;
            // The depth buffer is made again in the new format.
            releaseTargets();
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override
    {
        ZUtils::Ptr<ZImageTools::PixelFormat> format(mFormat);
        *out = format.detach();
        return *out ? ZUtils::kSuccess : ZUtils::lastError();
    }
    float getFrontClip() override { return mFrontClip; }
    float getBackClip() override { return mBackClip; }
    ZUtils::Result setFrontClip(float distance) override { return setClip(mFrontClip, distance); }
    ZUtils::Result setBackClip(float distance) override { return setClip(mBackClip, distance); }

    // Persistent: version 1, the settings then the target (persistTarget).
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion)
            return ZUtils::kFailure;
        ZUtils::Result result = persistSettings(codec);
        return ZUtils::succeeded(result) ? persistTarget(codec) : result;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // Receiver: the draw device released its objects; the depth buffer and the face
    // targets go.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        releaseTargets();
        return ZUtils::kSuccess;
    }

    // The face targets and the depth buffer made so far (for tests).
    ZRender::RenderTarget* faceTarget(uint32_t face) const { return mFaceTargets[face].get(); }
    ZRender::RenderBuffer* depthBuffer() const { return mDepth.get(); }

    // The view matrix of face `face` for a node at `position`. Per face, the direction d
    // and up vector u of the face frame (rows u x d, u, d); the face camera looks along -d.
    static ZMath::Matrix4f faceView(uint32_t face, const ZMath::Vec3<float>& position)
    {
        static const ZMath::Vec3<float> kFrames[kFaces][2] = {
            {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, // looks along +x
            {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},  // -x
            {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  // +y
            {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},  // -y
            {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}}, // +z
            {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},  // -z
        };
        ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
        frame.setRotation(kFrames[face][0], kFrames[face][1]);
        frame.setPosition(position);
        ZMath::Matrix4f view;
        view.invertAffine(frame);
        return view;
    }

protected:
    // Clear colour, depth and stencil.
    static constexpr uint32_t kClearAll = 7;

    // The device states a drawing of faces changes and gives back, whatever way it ends
    // (the front face back to its usual winding).
    class SavedStates {
    public:
        explicit SavedStates(ZDraw::Renderer* device) : mDevice(device)
        {
            device->getState(ZDraw::StateWorldMatrix, 0, mWorld);
            device->getState(ZDraw::StateViewMatrix, 0, mView);
            device->getState(ZDraw::StateProjectionMatrix, 0, mProjection);
            device->getState(ZDraw::StateClearColor, 0, mClearColor);
            device->getState(ZDraw::StateClearDepth, 0, mClearDepth);
            device->getState(ZDraw::StateDepthFunction, 0, mDepthFunction);
        }
        ~SavedStates()
        {
            mDevice->setFrontFace(0);
            mDevice->setState(ZDraw::StateWorldMatrix, 0, mWorld);
            mDevice->setState(ZDraw::StateViewMatrix, 0, mView);
            mDevice->setState(ZDraw::StateProjectionMatrix, 0, mProjection);
            mDevice->setState(ZDraw::StateClearColor, 0, mClearColor);
            mDevice->setState(ZDraw::StateClearDepth, 0, mClearDepth);
            mDevice->setState(ZDraw::StateDepthFunction, 0, mDepthFunction);
        }
        SavedStates(const SavedStates&) = delete;
        SavedStates& operator=(const SavedStates&) = delete;

    private:
        // The depth test "less or equal".
        static constexpr int32_t kLessOrEqual = 3;

        ZDraw::Renderer* mDevice;
        ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
        ZMath::Matrix4f mView = ZMath::Matrix4f::identity;
        ZMath::Matrix4f mProjection = ZMath::Matrix4f::identity;
        ZDraw::Vec4f mClearColor{0.0f, 0.0f, 0.0f, 0.0f};
        float mClearDepth = 1.0f;
        int32_t mDepthFunction = kLessOrEqual;
    };

    const ZMath::Matrix4f& worldMatrix() const { return *this->mInput.parentMatrix(); }
    void modified() { markModified(static_cast<EnvMapRenderer*>(this)); }

    // True once per user value of the outer context (the scene drawn for a face holds
    // this node too, and its context carries the same value) while the box, placed by
    // the world matrix, is visible; the value is then taken as drawn.
    bool dueFor(ZRender::RenderContext* context, ZDraw::Renderer* device)
    {
        const int32_t mark = context->getUserValue();
        if (mLastRendered == mark)
            return false;
        device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
        if (!device->isBoxVisible(mBox))
            return false;
        mLastRendered = mark;
        return true;
    }

    // Makes the depth buffer and the face targets that are missing for a cube of `edge`
    // (a face whose target cannot be made stays without one). A double-buffered cube
    // flips: faces drawn now are shown after the next swap, and the face targets take
    // the faces of the buffer that is now at the back.
    void prepareFaces(uint16_t edge)
    {
        // A cube whose edge changed needs a depth buffer of the new size.
        int32_t width = 0, height = 0;
        if (mDepth && (ZUtils::failed(mDepth->getExtent(width, height)) || width != edge || height != edge))
            releaseTargets();
        if (!mDepth) {
            ZRender::CRenderBuffer depth;
            ZUtils::Ptr<ZImageTools::PixelFormat> format(mFormat);
            if (!depth || !format)
                return;
            depth->setExtent(edge, edge);
            depth->setFormat(format.get());
            mDepth = std::move(depth);
        }
        for (uint32_t face = 0; face < kFaces; ++face) {
            if (mFaceTargets[face])
                continue;
            ZRender::CRenderTarget target;
            ZUtils::Ptr<ZRender::RenderBuffer> color;
            if (!target || ZUtils::failed(mTarget->getBuffer(0, face, color.put())) ||
                ZUtils::failed(target->attach(ZRender::kDepthAttachment, 0, mDepth.get())) ||
                ZUtils::failed(target->attach(ZRender::kColorAttachment, 0, color.get())))
                continue;
            mFaceTargets[face] = std::move(target);
        }
        if (mTarget->isDoubleBuffered()) {
            mTarget->flip();
            for (auto& target : mFaceTargets)
                if (target)
                    target->releaseDrawTarget();
        }
    }

    void releaseTargets()
    {
        mDepth = nullptr;
        for (auto& target : mFaceTargets)
            target = nullptr;
    }

    // The stored target, the way the class keeps it.
    virtual ZUtils::Result persistTarget(ZIO::Codec* codec) = 0;

    // The stored fields before the target: "parent", "frontClip", "backClip", "format"
    // and "box"; what was drawn with the old ones goes when they are read.
    ZUtils::Result persistSettings(ZIO::Codec* codec)
    {
        ZUtils::Result result;
        if (ZUtils::failed(result = this->mInput.persist(codec, "parent")) ||
            ZUtils::failed(result = codec->codeFloat("frontClip", &mFrontClip)) ||
            ZUtils::failed(result = codec->codeFloat("backClip", &mBackClip)) ||
            ZUtils::failed(result = codec->codeUUID("format", &mFormat)) ||
            ZUtils::failed(result = codec->codeBox3f("box", &mBox)))
            return result;
        if (codec->isReading())
            releaseTargets();
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<ZRender::RenderCubeTexture> mTarget;
    ZMath::Box3f mBox{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    ZUtils::UUID mFormat;
    float mFrontClip = 0.3f;
    float mBackClip = 0.0f;
    ZUtils::Ptr<ZRender::RenderBuffer> mDepth;
    ZUtils::Ptr<ZRender::RenderTarget> mFaceTargets[kFaces];
    // The outer context's user value at the last drawing (none before the first).
    std::optional<int32_t> mLastRendered;

private:
    ZMessage::Receiver* receiver() { return static_cast<ZMessage::Receiver*>(this); }
    ZUtils::Result setClip(float& clip, float distance)
    {
        if (distance != clip) {
            clip = distance;
            modified();
        }
        return ZUtils::kSuccess;
    }

    bool mSubscribed = false;
};

} // namespace ZScene
