/*
 * Writes a tile image in one pass over an object set beforehand with setMediaObject. write encodes
 * the picture into a temporary clip with the main codec, encodeBorder decodes that clip again to
 * measure the codec's error along the border, and writeFile stores header, main bytes and edge
 * stream in that order. The edges must come from the very bytes that are stored, which is why both
 * steps share the one clip. Value range and attributes have to be set before write, which reads
 * them from the members.
 */
#include "KEDGDestination.h"

#include "EdgeStream.h"
#include "KEDGCategory.h"
#include "zio/BinaryCodec.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"

namespace HV {

// The copy holds a reference of its own, which detach passes to the caller; the member keeps its
// own. The result is null before an object is set and after a successful write.
ZUtils::Result KEDGDestination::getMediaObject(ZIO::MediaObject** object)
{
    *object = ZUtils::Ptr<ZIO::MediaObject>(mMedia).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGDestination::setMinValue(int64_t value)
{
    // Kept straight in the header, so it reaches the file when writeFile codes the header.
    mHeader.minValue = value;
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGDestination::getMinValue(int64_t* value)
{
    *value = mHeader.minValue;
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGDestination::setMaxValue(int64_t value)
{
    mHeader.maxValue = value;
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGDestination::getMaxValue(int64_t* value)
{
    *value = mHeader.maxValue;
    return ZUtils::kSuccess;
}

void KEDGDestination::declareAttributes()
{
    declareUIntAttribute(&mBoundary, kBoundaryAttribute, 0);
    declareUIntAttribute(&mMainQuality, kMainQualityAttribute, 0);
    declareFloatAttribute(&mMainRate, kMainRateAttribute, 0);
}

// The settings are wishes: a codec that lacks an attribute or refuses a value is used as it is,
// and write goes on.
void KEDGDestination::configureMain(ZImageTools::Destination* main)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    if (ZUtils::succeeded(attributes.query(main))) {
        ZUtils::Ptr<ZShell::Attribute> attribute;
        if (ZUtils::succeeded(attributes->getAttribute(kMainQualityAttribute, 0, attribute.put())))
            attribute->setUInt(mMainQuality);
        // Emptied first, so that put() fills an empty pointer for the second attribute.
        attribute = nullptr;
        if (ZUtils::succeeded(attributes->getAttribute(kMainRateAttribute, 0, attribute.put())))
            attribute->setFloat(mMainRate);
        return;
    }
    // The image tools' own codecs take a quality of 1 to 100 instead of attributes.
    ZUtils::Ptr<ZImageTools::CompressionSettings> settings;
    // A quality outside the range, such as 0, leaves the codec's own setting alone. The rate has
    // no counterpart on this path.
    if (ZUtils::succeeded(settings.query(main)) && mMainQuality >= 1 && mMainQuality <= ZImageTools::kLosslessQuality)
        settings->setQuality(mMainQuality);
}

ZUtils::Result KEDGDestination::encodeBorder(ZImageTools::Image* image, ZIO::MediaObject* clip,
                                             std::vector<uint8_t>& edges)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Source> readBack;
    ZUtils::Ptr<ZImageTools::PixelFormat> readFormat;
    ZUtils::Ptr<ZImageTools::Image> decoded;
    if (ZUtils::failed(uris->createMediaHandler(clip, ZImageTools::Source::kIID, readBack.putVoid())) || !readBack ||
        ZUtils::failed(readBack->getPixelFormat(readFormat.put())))
        return ZUtils::raiseError(ZUtils::kFailure, "No source to read the main image back", gKEDGCategory.id());
    ZUtils::Result result = readFormat->createImage(readBack->getWidth(), readBack->getHeight(), decoded.put());
    if (ZUtils::succeeded(result))
        result = readBack->read(decoded.get(), 0, 0);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    image->getPixelFormat(format.put());
    // The walk takes its extent from the original and addresses both images with one layout, so a
    // smaller or differently laid out decoded image would be read out of bounds. Formats are
    // compared as objects, not by class id.
    if (readFormat.get() != format.get() || decoded->getWidth() != image->getWidth() ||
        decoded->getHeight() != image->getHeight()) {
        Z_LOG_ERROR("kedg", "Write->Read cycle on internal image caused format change");
        return ZUtils::kFailure;
    }
    ZUtils::UUID classId;
    format->getClassId(classId);
    EdgeLayout layout;
    if (!edgeLayout(classId, layout)) {
        Z_LOG_ERROR("kedg", "Unsupported format for edge deltas");
        return ZUtils::kFailure;
    }
    encodeEdges(image, decoded.get(), layout, mBoundary, edges);
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGDestination::writeFile(ZImageTools::Image* image, ZIO::MediaObject* clip,
                                          const std::vector<uint8_t>& edges)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::Codec> codec;
    if (ZUtils::failed(mMedia->openWrite(0, out.put())) || !out ||
        ZUtils::failed(codec.create(ZIO::CBinaryCodec::kCLSID)))
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot write the tile image", gKEDGCategory.id());
    ZUtils::Result result = codec->beginWrite(out.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    image->getPixelFormat(format.put());
    format->getClassId(mHeader.pixelFormat);
    mHeader.width = image->getWidth();
    mHeader.height = image->getHeight();
    // The same width encodeBorder used. A reader must walk the identical border, or the edge
    // values land on the wrong pixels.
    mHeader.boundary = mBoundary;
    if (ZUtils::failed(result = codeHeader(codec.get(), mHeader)))
        return result;
    // The length precedes the bytes, so a reader can tell where the main image ends and the edges
    // begin.
    uint64_t mainSize = clip->size();
    if (ZUtils::failed(result = codec->codeUInt64("mainSize", &mainSize)))
        return result;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::failed(clip->openRead(0, 0, in.put())) || !in)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot read the main image back", gKEDGCategory.id());
    // The clip is copied in pieces of at most 131072 bytes until a read yields none; 300000 bytes
    // can go as 131072, 131072 and 37856.
    std::vector<uint8_t> block(kDataBlockSize);
    for (;;) {
        uint32_t count = 0;
        if (ZUtils::failed(result = in->read(block.data(), kDataBlockSize, &count, true)))
            return result;
        if (count == 0)
            break;
        if (ZUtils::failed(result = codec->codeData("data", count, block.data())))
            return result;
    }
    size_t edgeSize = edges.size();
    // codeData also fills buffers when reading and so takes a writable pointer, hence the cast.
    if (ZUtils::failed(result = codec->codeSizeT("edgesize", &edgeSize)) ||
        ZUtils::failed(result = codec->codeData("edges", uint32_t(edgeSize), const_cast<uint8_t*>(edges.data()))))
        return result;
    // The codec was started on the stream, so it is let go first, then the stream, and only then
    // is the object flushed.
    codec = nullptr;
    out = nullptr;
    return mMedia->flush();
}

ZUtils::Result KEDGDestination::write(ZImageTools::Image* image)
{
    if (!mMedia || !image || !image->getData())
        return ZUtils::raiseError(ZUtils::kFailure, "No media object to write the tile image to", gKEDGCategory.id());
    ZStore::CClip clip;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> main;
    // The type set on the clip selects the main codec, and the header stores the same text.
    if (!clip || ZUtils::failed(clip->setMimeType(mHeader.main.c_str())) ||
        ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, main.putVoid())) || !main)
        return ZUtils::raiseError(ZUtils::kFailure, "No destination for the tile's main image", gKEDGCategory.id());
    configureMain(main.get());
    ZUtils::Result result = main->write(image);
    if (ZUtils::failed(result))
        return result;
    std::vector<uint8_t> edges;
    if (ZUtils::failed(result = encodeBorder(image, clip.get(), edges)) ||
        ZUtils::failed(result = writeFile(image, clip.get(), edges)))
        return result;
    // Let go only on success, so another write needs a new setMediaObject; after a failure the
    // object is still set.
    mMedia = nullptr;
    return ZUtils::kSuccess;
}

} // namespace HV
