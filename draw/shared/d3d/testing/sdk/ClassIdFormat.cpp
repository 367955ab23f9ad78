/*
 * Makes pixel formats whose one meaningful property is their class id, for callers that choose by
 * that id. Both makers build the same template; the block maker adds the BlockPixelFormat
 * interface, so the two kinds differ in the interfaces they implement and not in their answers.
 */
#include "zdrawd3dtest/ClassIdFormat.h"

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"

namespace ZDrawD3DTest {

namespace {

// The pack lists further interfaces to implement and may be empty. An interface added here must
// have no pure virtual method beyond those overridden below, or the class stays abstract and
// cannot be made.
template <class... Also>
class ClassIdFormat : public ZUtils::Implement<ZDraw::PixelFormat, Also...> {
public:
    explicit ClassIdFormat(const ZUtils::UUID& classId) : mClassId(classId) {}
    uint32_t getComponentCount() override { return 4; }
    bool hasAlpha() override { return true; }
    ZUtils::Result getClassId(ZUtils::UUID& classId) override
    {
        classId = mClassId;
        return ZUtils::kSuccess;
    }
    // Fixed whatever the class id is, so a block format made here reports 32 bits per pixel too.
    uint32_t getBitsPerPixel() override { return 32; }
    uint32_t getLayoutIndex() override { return 0; }
    // Pixel access does not look at the image: readings are zero and writes are dropped.
    uint32_t getPixel(ZImageTools::Image*, uint32_t, uint32_t) override { return 0; }
    void setPixel(ZImageTools::Image*, uint32_t, uint32_t, uint32_t) override {}
    ZImageTools::Texel readPixel(ZImageTools::Image*, uint32_t, uint32_t) override { return {}; }
    void writePixel(ZImageTools::Image*, uint32_t, uint32_t, const ZImageTools::Texel&) override {}
    // The creating calls return kNotImplemented and leave the out pointer as it was.
    ZUtils::Result createImageOver(uint32_t, uint32_t, uint32_t, void*, ZImageTools::Image**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createImage(uint32_t, uint32_t, ZImageTools::Image**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result createVolumeImageOver(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, void*,
                                         ZImageTools::Image**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createPixelStream(ZImageTools::Image*, uint32_t, ZImageTools::PixelStream**) override
    {
        return ZUtils::kNotImplemented;
    }

private:
    ZUtils::UUID mClassId;
};

} // namespace

ZUtils::Ptr<ZDraw::PixelFormat> formatOf(const ZUtils::UUID& classId)
{
    return ZUtils::make<ClassIdFormat<>>(classId);
}

ZUtils::Ptr<ZDraw::PixelFormat> blockFormatOf(const ZUtils::UUID& classId)
{
    return ZUtils::make<ClassIdFormat<ZImageTools::BlockPixelFormat>>(classId);
}

} // namespace ZDrawD3DTest
