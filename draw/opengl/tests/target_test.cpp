// Off-screen buffers, render targets and render textures: attachment rules, viewports
// as GL sees them, drawing into a render texture's level (and a cube face) and
// sampling it, 16-bit red render textures; volume textures filled and cube textures
// read back.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstring>

#include "OGLTextures.h"
#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Fixture for the target and texture tests. Its helpers check creation with EXPECT, so a failure
// is recorded but the test goes on with whatever pointer came back.
class TargetTest : public OpenGLDeviceTest {
protected:
    ZUtils::Ptr<PixelFormat> rgba{ZImageTools::kFormatRGBA8};

    ZUtils::Ptr<RenderTarget> makeTarget()
    {
        ZUtils::Ptr<RenderTarget> target;
        EXPECT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
        return target;
    }
    // A null `format` stands for RGBA8; the depth buffer test passes its own.
    ZUtils::Ptr<Buffer> makeBuffer(uint32_t width, uint32_t height, PixelFormat* format = nullptr)
    {
        ZUtils::Ptr<Buffer> buffer;
        EXPECT_EQ(device->createBuffer(format ? format : rgba.get(), width, height, buffer.put()), ZUtils::kSuccess);
        return buffer;
    }
    // Asks GL itself rather than the render target, so it shows what was really applied. `part`
    // indexes GL's order of x, y, width and height, and y is counted from the bottom.
    GLint viewport(int part)
    {
        GLint values[4] = {};
        gl.glGetIntegerv(GL_VIEWPORT, values);
        return values[part];
    }
    // A quad over the whole target: white vertices, texture coordinates 0 to 1.
    ZUtils::Ptr<Model> texturedQuad()
    {
        // Each row is x, y, z, u, v. u grows with x, so the left edge of the texture lands on the
        // left edge of the target.
        return texturedTriangles({{-1, -1, 0, 0, 0},
                                  {-1, 1, 0, 0, 1},
                                  {1, 1, 0, 1, 1},
                                  {-1, -1, 0, 0, 0},
                                  {1, 1, 0, 1, 1},
                                  {1, -1, 0, 1, 0}});
    }
};

TEST_F(TargetTest, AttachmentsKeepOneExtentAndTheirPlaces)
{
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    uint32_t width = 0, height = 0;
    ZTest::LogRecorder log;
    // With nothing attached there is no extent to report, and the call fails instead of giving 0 x
    // 0.
    EXPECT_EQ(target->getExtent(width, height), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("RenderTarget::getExtent called before any buffers are attached"), 1u);
    EXPECT_EQ(target->getMaxAttachments(), 16u);

    ZUtils::Ptr<Buffer> big = makeBuffer(256, 256);
    // The first buffer sets the extent whatever its index, and the places before it may stay
    // empty.
    ASSERT_EQ(target->attach(kAttachColor, 3, big.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 256u);
    EXPECT_EQ(height, 256u);
    Viewport all;
    // The viewport covers the whole extent without having been set.
    target->getViewport(all);
    EXPECT_EQ(all, (Viewport{0, 0, 256, 256}));
    // The refused buffer must not take the place: getAttachment for colour 0 still finds it empty
    // further down.
    EXPECT_EQ(target->attach(kAttachColor, 0, makeBuffer(128, 128).get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("New buffer extent (128,128) must be the same as existing extent (256, 256)"), 1u);

    // Colour takes indices 0 to 15, so 16 is the first one out of range, whereas depth has only
    // index 0.
    EXPECT_EQ(target->attach(kAttachColor, 16, big.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(kAttachDepth, 1, big.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Attachment index 16 out of range"), 1u);
    EXPECT_EQ(log.count("Attachment index 1 out of range"), 1u);
    EXPECT_EQ(target->attach(2, 0, big.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Invalid attachment 2"), 1u);

    ZUtils::Ptr<Buffer> got;
    ASSERT_EQ(target->getAttachment(kAttachColor, 3, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), big.get());
    // An empty place within range gives kFailure, while a bad index or kind gives kInvalidData.
    EXPECT_EQ(target->getAttachment(kAttachColor, 0, got.put()), ZUtils::kFailure);

    // Window buffers belong to the default target; off-screen buffers to others.
    ZUtils::Ptr<Buffer> back;
    ASSERT_EQ(device->getBackBuffer(back.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> windowSized = makeTarget();
    EXPECT_EQ(windowSized->attach(kAttachColor, 0, back.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("The default back buffer and depth buffer cannot be attached to user-created render "
                        "targets"),
              1u);
    ZUtils::Ptr<RenderTarget> defaultTarget;
    ASSERT_EQ(device->getDefaultRenderTarget(defaultTarget.put()), ZUtils::kSuccess);
    // The buffer has the window's own size, so the refusal cannot be due to a differing extent.
    EXPECT_EQ(defaultTarget->attach(kAttachColor, 0, makeBuffer(kWidth, kHeight).get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("The offscreen buffers cannor be attached to the default render target"), 1u);
    EXPECT_EQ(defaultTarget->bindToContext(0, 0, 0, 0, 0), ZUtils::kNotImplemented);
}

TEST_F(TargetTest, ViewportsCountRowsFromTheTop)
{
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ASSERT_EQ(target->attach(kAttachColor, 0, makeBuffer(640, 480).get()), ZUtils::kSuccess);
    // Making a target current also applies its viewport to GL, here the full 640 x 480.
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    EXPECT_EQ(viewport(0), 0);
    EXPECT_EQ(viewport(1), 0);
    EXPECT_EQ(viewport(2), 640);
    EXPECT_EQ(viewport(3), 480);
    // The target is current, so the new viewport reaches GL at once. GL measures y from the
    // bottom: 480 - 20 - 50 = 410.
    ASSERT_EQ(target->setViewport(Viewport{10, 20, 100, 50}, false), ZUtils::kSuccess);
    EXPECT_EQ(viewport(0), 10);
    EXPECT_EQ(viewport(1), 410);
    EXPECT_EQ(viewport(2), 100);
    EXPECT_EQ(viewport(3), 50);
    ZUtils::Ptr<RenderTarget> defaultTarget;
    device->getDefaultRenderTarget(defaultTarget.put());
    // Switching back brings the window's own viewport with it; nothing of the 100 x 50 one may
    // remain.
    ASSERT_EQ(device->setRenderTarget(defaultTarget.get()), ZUtils::kSuccess);
    EXPECT_EQ(viewport(3), GLint(kHeight));
}

TEST_F(TargetTest, RenderTextureLevelsAreBuffers)
{
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createRenderTexture(rgba.get(), 300, 200, 3, texture.put()), ZUtils::kSuccess);
    // Both sides halve from one level to the next.
    const uint32_t extents[3][2] = {{300, 200}, {150, 100}, {75, 50}};
    for (uint32_t level = 0; level < 3; ++level) {
        ZUtils::Ptr<Buffer> buffer;
        ASSERT_EQ(texture->getLevelBuffer(level, buffer.put()), ZUtils::kSuccess);
        uint32_t width = 0, height = 0;
        buffer->getExtent(width, height);
        EXPECT_EQ(width, extents[level][0]);
        EXPECT_EQ(height, extents[level][1]);
    }
    ZUtils::Ptr<Buffer> none;
    // Three levels are numbered 0 to 2, so 3 is the first that does not exist.
    EXPECT_EQ(texture->getLevelBuffer(3, none.put()), ZUtils::kInvalidData);
    ZUtils::Ptr<Image> image;
    ZTest::LogRecorder log;
    // The texels of a render texture come from drawing. They can be read with readLevel but not
    // locked for writing.
    EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Texture::lockLevel called for render texture"), 1u);
}

// Drawn into through a render target, then sampled onto the window and read back.
TEST_F(TargetTest, ARenderTextureIsDrawnIntoAndSampled)
{
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createRenderTexture(rgba.get(), 16, 16, 1, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> level, depth;
    ASSERT_EQ(texture->getLevelBuffer(0, level.put()), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> depthFormat(kDepth24Stencil8PixelFormatClass);
    // The depth buffer has to match the 16 x 16 level, since attachments of another extent are
    // refused.
    depth = makeBuffer(16, 16, depthFormat.get());
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ASSERT_EQ(target->attach(kAttachColor, 0, level.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachDepth, 0, depth.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // GL judges the framebuffer that is bound, so the check has to follow setRenderTarget.
    EXPECT_EQ(gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));

    // Blue everywhere, then red over the left half: a rectangle in the target's own
    // 16 x 16 coordinates (the helpers count in window pixels, so scale by 64 / 16).
    clear(Vec4f(0, 0, 1, 1));
    // x from 0 to 32 of the window's 64 pixels covers texel columns 0 to 7 of 16.
    ASSERT_EQ(
        device->drawModel(
            makeModel(makeVertices(rectangle(0, 0, 32, 48, 0, {255, 0, 0, 255})).get(), kPrimitiveTriangles).get()),
        ZUtils::kSuccess);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(texture->readLevel(0, image.put()), ZUtils::kSuccess);
    const uint8_t* texels = image->getData();
    // Bytes run R, G, B, A. Texel 0 lies in the red half and texel 15 in the blue one, so 15 * 4 +
    // 2 = 62 is the blue byte of the row's last texel.
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[2], 0);
    EXPECT_EQ(texels[15 * 4 + 2], 255);
    EXPECT_EQ(texels[15 * 4 + 0], 0);

    ZUtils::Ptr<RenderTarget> window;
    device->getDefaultRenderTarget(window.put());
    // The texture must stop being the drawing target before it is sampled, because GL leaves the
    // result undefined when a texture is read and drawn into at once.
    ASSERT_EQ(device->setRenderTarget(window.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    sampler->setTexture(texture.get());
    // The sampler is stored under this key, and bindSamplerUnits gets a list holding just the same
    // key. The two have to agree for the draw to find the texture.
    const StateKey entry{1, 0};
    device->setSampler(entry.id, entry.index, sampler.get());
    device->bindSamplerUnits(1, &entry);
    // The quad's triangles run clockwise with y up; without culling they are drawn whichever side
    // counts as the front.
    device->setState(StateCullBackFacing, 0, false);
    // Black differs from both expected colours, so a quad that failed to draw could not pass.
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(texturedQuad().get()), ZUtils::kSuccess);
    Frame frame = readFrame();
    writePng(frame, "render_texture_sampled.png");
    // Columns 4 and 60 fall on texel columns 1 and 15, well away from the seam at column 32.
    EXPECT_EQ(frame.at(4, 24), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.at(60, 24), (Rgba{0, 0, 255, 255}));
}

TEST_F(TargetTest, ASixteenBitRedRenderTextureKeepsItsPrecision)
{
    ZUtils::Ptr<PixelFormat> r16(ZImageTools::kFormatR16);
    // The constructor hands back no result code, so an unsupported format would show only as an
    // empty pointer.
    ASSERT_TRUE(r16);
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createRenderTexture(r16.get(), 16, 16, 1, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> level;
    ASSERT_EQ(texture->getLevelBuffer(0, level.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ASSERT_EQ(target->attach(kAttachColor, 0, level.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    EXPECT_EQ(gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));

    // A red between two 8-bit steps: only 16 bits keep it.
    clear(Vec4f(0.3001f, 0, 0, 1));
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(texture->readLevel(0, image.put()), ZUtils::kSuccess);
    ASSERT_EQ(image->getWidth(), 16u);
    // Copied out rather than read through a cast pointer, which avoids any question of alignment.
    uint16_t texels[2] = {};
    std::memcpy(texels, image->getData(), sizeof texels);
    // 0.3001 * 65535 is about 19667. Kept in 8 bits, the red would round to 77 of 255, which is
    // 19789 on the 16-bit scale and far outside the tolerance of 2.
    EXPECT_NEAR(texels[0], 0.3001 * 65535.0, 2.0);
    // The clear is uniform, so the second texel must match. It would not if texels were wider than
    // one 16-bit channel.
    EXPECT_EQ(texels[1], texels[0]);
    ZUtils::Ptr<RenderTarget> window;
    device->getDefaultRenderTarget(window.put());
    ASSERT_EQ(device->setRenderTarget(window.get()), ZUtils::kSuccess);
}

TEST_F(TargetTest, ACubeRenderTextureFaceIsDrawnInto)
{
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeRenderTexture(rgba.get(), 8, 2, cube.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> face;
    // Arguments are face, then level: level 1 of an 8-texel cube is 4 wide.
    ASSERT_EQ(cube->getLevelBuffer(2, 1, face.put()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    face->getExtent(width, height);
    EXPECT_EQ(width, 4u);
    // Drawing goes into level 0, so the level 1 buffer used for the extent check is swapped for
    // it.
    ASSERT_EQ(cube->getLevelBuffer(2, 0, face.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ASSERT_EQ(target->attach(kAttachColor, 0, face.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    clear(Vec4f(0, 1, 0, 1));
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(cube->readLevel(2, 0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[1], 255);
    // Face 3 was not cleared. Its green staying 0 shows that the clear kept to the one attached
    // face.
    ASSERT_EQ(cube->readLevel(3, 0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[1], 0);
    ZTest::LogRecorder log;
    EXPECT_EQ(cube->lockLevel(0, 0, image.put()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("CubeTexture::lockLevel called for render texture"), 1u);
}

TEST_F(TargetTest, VolumeTexturesAreFilledAndCubeTexturesReadBack)
{
    ZUtils::Ptr<VolumeTexture> volume;
    // 2 wide, 2 high, 3 slices deep, one level.
    ASSERT_EQ(device->createVolumeTexture(rgba.get(), 2, 2, 3, 1, volume.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(volume->lockLevel(0, image.put()), ZUtils::kSuccess);
    // Slices stacked top to bottom: two rows each.
    ASSERT_EQ(image->getWidth(), 2u);
    ASSERT_EQ(image->getHeight(), 6u);
    for (uint32_t row = 0; row < 6; ++row)
        for (uint32_t x = 0; x < 2; ++x) {
            // Rows are reached through the pitch, which need not equal the 8 bytes that two texels
            // take.
            uint8_t* texel = image->getData() + row * image->getPitch() + x * 4;
            // Numbers the 12 texels in storage order. Row 3, x 1 gives 7, which is slice 1, row 1,
            // x 1, so swapped slices or rows would show in the read back.
            const uint8_t value = uint8_t(row * 2 + x);
            texel[0] = value;
            texel[1] = uint8_t(255 - value);
            texel[2] = 7;
            texel[3] = 255;
        }
    // A level that is already locked cannot be locked again, and the refusal leaves the first lock
    // in place for the unlock that follows.
    EXPECT_EQ(volume->lockLevel(0, image.put()), ZUtils::kInvalidData);
    ASSERT_EQ(volume->unlockLevel(0, true), ZUtils::kSuccess);
    std::vector<uint8_t> texels(2 * 2 * 3 * 4);
    // The GL name is not reached through VolumeTexture itself, hence the cast to the identity
    // interface. Reading with GL directly checks the upload without the library's own read path.
    gl.glBindTexture(GL_TEXTURE_3D, dynamic_cast<OGLTextureIdentity*>(volume.get())->glName());
    gl.glGetTexImage(GL_TEXTURE_3D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Unbound again so that later calls do not work on this texture by accident.
    gl.glBindTexture(GL_TEXTURE_3D, 0);
    for (uint32_t i = 0; i < 12; ++i) {
        // Texel 7, for instance, must hold 7 in red and 248 in green.
        EXPECT_EQ(texels[i * 4], i) << i;
        EXPECT_EQ(texels[i * 4 + 1], 255 - i) << i;
    }

    ZUtils::Ptr<CubeRenderTexture> cube;
    // createCubeTexture makes a cube that can be locked, unlike one from createCubeRenderTexture,
    // though both are held through the same pointer type.
    ASSERT_EQ(device->createCubeTexture(rgba.get(), 4, 1, cube.put()), ZUtils::kSuccess);
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(cube->lockLevel(face, 0, image.put()), ZUtils::kSuccess);
        // Each row is 4 texels of 4 bytes, so 16 bytes are set and any padding up to the pitch is
        // left alone. The largest value, 5 * 40 = 200, still fits a byte.
        for (uint32_t row = 0; row < 4; ++row)
            std::memset(image->getData() + row * image->getPitch(), int(face * 40), 16);
        ASSERT_EQ(cube->unlockLevel(face, 0, true), ZUtils::kSuccess);
    }
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(cube->readLevel(face, 0, image.put()), ZUtils::kSuccess);
        // Looks at the second texel of the last row, so a face that was uploaded only in part
        // would fail. Face 3 must give 120.
        EXPECT_EQ(image->getData()[3 * image->getPitch() + 5], face * 40) << face;
    }
    // Faces are numbered 0 to 5.
    EXPECT_EQ(cube->readLevel(6, 0, image.put()), ZUtils::kInvalidData);
}

// Copies run on the GPU: a filled texture and a drawn render texture into plain
// textures of the same extent.
TEST_F(TargetTest, TexturesAreCopiedFromOthersOfTheirExtent)
{
    // The pointers are of the render texture type, but createTexture fills them with textures that
    // can be locked.
    ZUtils::Ptr<RenderTexture> source, copy, other;
    ASSERT_EQ(device->createTexture(rgba.get(), 0, 4, 2, 1, source.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createTexture(rgba.get(), 0, 4, 2, 1, copy.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createTexture(rgba.get(), 0, 2, 2, 1, other.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(source->lockLevel(0, image.put()), ZUtils::kSuccess);
    // Every byte gets its own value from 0 to 31, so a swapped row, texel or channel cannot go
    // unnoticed.
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t i = 0; i < 16; ++i)
            image->getData()[row * image->getPitch() + i] = uint8_t(row * 16 + i);
    ASSERT_EQ(source->unlockLevel(0, true), ZUtils::kSuccess);
    ASSERT_EQ(copy->copyFrom(source.get()), ZUtils::kSuccess);
    ASSERT_EQ(copy->readLevel(0, image.put()), ZUtils::kSuccess);
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t i = 0; i < 16; ++i)
            EXPECT_EQ(image->getData()[row * image->getPitch() + i], row * 16 + i) << row << " " << i;
    // A 2 x 2 texture does not take a 4 x 2 source; copying neither crops nor scales.
    EXPECT_EQ(other->copyFrom(source.get()), ZUtils::kInvalidData);
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(rgba.get(), 4, 1, cube.put()), ZUtils::kSuccess);
    // A cube is refused as the source of a plain texture.
    EXPECT_EQ(copy->copyFrom(cube.get()), ZUtils::kInvalidData);

    ZUtils::Ptr<RenderTexture> drawn;
    ASSERT_EQ(device->createRenderTexture(rgba.get(), 4, 2, 1, drawn.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> level;
    ASSERT_EQ(drawn->getLevelBuffer(0, level.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> target = makeTarget();
    ASSERT_EQ(target->attach(kAttachColor, 0, level.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    clear(Vec4f(1, 0, 1, 1));
    ZUtils::Ptr<RenderTarget> window;
    device->getDefaultRenderTarget(window.put());
    // Back to the window first, so that `drawn` is no longer being drawn into when it is copied.
    ASSERT_EQ(device->setRenderTarget(window.get()), ZUtils::kSuccess);
    // `copy` still holds the first pattern, with 0, 1 and 30 at the three bytes checked below.
    // Each expected value differs from those, so the second copy must really have happened.
    ASSERT_EQ(copy->copyFrom(drawn.get()), ZUtils::kSuccess);
    ASSERT_EQ(copy->readLevel(0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[0], 255);
    EXPECT_EQ(image->getData()[1], 0);
    // Byte 14 of the second row is the blue of its last texel: 3 * 4 + 2.
    EXPECT_EQ(image->getData()[image->getPitch() + 14], 255);
}

// A derived texture has the source's levels and the further ones made from level 0:
// a 2 x 2 texture of black and white texels gets a 1 x 1 level of mid grey.
TEST_F(TargetTest, DerivedTexturesGainLevels)
{
    ZUtils::Ptr<RenderTexture> source;
    ASSERT_EQ(device->createTexture(rgba.get(), 0, 2, 2, 1, source.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(source->lockLevel(0, image.put()), ZUtils::kSuccess);
    // A checkerboard: texels (0, 0) and (1, 1) are black, the other two white. Alpha gets the same
    // value as the colour.
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t x = 0; x < 2; ++x)
            std::memset(image->getData() + row * image->getPitch() + x * 4, (row + x) % 2 ? 255 : 0, 4);
    ASSERT_EQ(source->unlockLevel(0, true), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> derived;
    // The argument is the total number of levels wanted, not the number to add: one source level
    // becomes two.
    ASSERT_EQ(source->deriveTexture(2, derived.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Texture> texture;
    // deriveTexture hands out the common base type, so the kind of texture has to be queried
    // before its levels can be read.
    ASSERT_EQ(texture.query(derived.get()), ZUtils::kSuccess);
    EXPECT_EQ(texture->getLevelCount(), 2u);
    ASSERT_EQ(texture->readLevel(0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[0], 0);
    EXPECT_EQ(image->getData()[4], 255);
    ASSERT_EQ(texture->readLevel(1, image.put()), ZUtils::kSuccess);
    // (0 + 255 + 255 + 0) / 4 = 127.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(image->getData()[0], 128, 1);

    // Cube faces keep their own texels.
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(rgba.get(), 2, 1, cube.put()), ZUtils::kSuccess);
    // Each face holds a single value, so averaging leaves it unchanged and only texels taken from
    // another face could alter it.
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(cube->lockLevel(face, 0, image.put()), ZUtils::kSuccess);
        for (uint32_t row = 0; row < 2; ++row)
            std::memset(image->getData() + row * image->getPitch(), int(face * 30 + 10), 8);
        ASSERT_EQ(cube->unlockLevel(face, 0, true), ZUtils::kSuccess);
    }
    ASSERT_EQ(cube->deriveTexture(2, derived.put()), ZUtils::kSuccess);
    ZUtils::Ptr<CubeTexture> derivedCube;
    ASSERT_EQ(derivedCube.query(derived.get()), ZUtils::kSuccess);
    for (uint32_t face = 0; face < 6; ++face) {
        ASSERT_EQ(derivedCube->readLevel(face, 1, image.put()), ZUtils::kSuccess);
        // Level 1 is a single texel; face 4 must give 4 * 30 + 10 = 130.
        EXPECT_EQ(image->getData()[2], face * 30 + 10) << face;
    }
    // A volume derives once it holds an image.
    ZUtils::Ptr<VolumeTexture> volume;
    ASSERT_EQ(device->createVolumeTexture(rgba.get(), 2, 2, 2, 1, volume.put()), ZUtils::kSuccess);
    // Before the first upload there is no image to make levels from, so the call fails.
    EXPECT_EQ(volume->deriveTexture(2, derived.put()), ZUtils::kFailure);
    ASSERT_EQ(volume->lockLevel(0, image.put()), ZUtils::kSuccess);
    // Nothing is written between lock and unlock; the upload alone is enough for deriving to
    // succeed.
    ASSERT_EQ(volume->unlockLevel(0, true), ZUtils::kSuccess);
    ASSERT_EQ(volume->deriveTexture(2, derived.put()), ZUtils::kSuccess);
    EXPECT_EQ(derived->getLevelCount(), 2u);
}

} // namespace
} // namespace OpenGLTest
