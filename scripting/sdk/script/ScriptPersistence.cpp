// The stored form of a compiled script: its source media, timestamp, compile flags,
// name table and code. Sizes read from a stream are bounded by what the encodings of
// the code can express; a script read back is verified again before it runs.
#include "CompiledCode.h"

#include "CodecFields.h"

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace ZScripting {

namespace {

// The longest name and the largest code a stored script may hold.
constexpr uint32_t kNameBuffer = 4096;
// The limit itself is refused: the largest size persist takes from a stream is 1073741823 bytes,
// which also fits the cast to uint32_t made for codeData.
constexpr size_t kCodeLimit = size_t(1) << 30;
// A count of 65535 is still read back; 65536 is refused.
constexpr size_t kNameLimit = 65535;

ZUtils::LogCategory& ioCategory()
{
    static ZUtils::LogCategory category("io");
    return category;
}

} // namespace

ZUtils::Result CompiledCode::persistNames(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    ZUtils::Result result = codec->beginGroup("symbols");
    size_t count = mNames.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &count);
    // The count comes from the stream, so it is bounded before it decides how much the vector
    // reserves.
    if (ZUtils::succeeded(result) && reading && count > kNameLimit)
        result = ZUtils::raiseError(ZUtils::kInvalidData, "A stored script names too many symbols", ioCategory().id());
    if (ZUtils::succeeded(result) && reading) {
        std::vector<std::string> names;
        names.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            char buffer[kNameBuffer] = {};
            if (ZUtils::failed(codec->codeString("element", kNameBuffer, buffer)))
                break;
            names.emplace_back(buffer);
        }
        mNames = std::move(names);
    } else if (ZUtils::succeeded(result)) {
        for (size_t i = 0; i < count && ZUtils::succeeded(result); ++i) {
            // The terminator is stored too: a name of 4095 characters just fills the 4096 bytes
            // the reader offers, and one of 4096 is refused before it is written.
            if (mNames[i].size() >= kNameBuffer)
                return ZUtils::raiseError(ZUtils::kInvalidData, "A script symbol is too long to be stored",
                                          ioCategory().id());
            // The cast is needed because codeString takes one mutable buffer for both directions.
            result = codec->codeString("element", static_cast<uint32_t>(mNames[i].size() + 1),
                                       const_cast<char*>(mNames[i].c_str()));
        }
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("symbols");
    return result;
}

ZUtils::Result CompiledCode::persist(ZIO::Codec* codec, uint32_t version)
{
    // Exactly one version is accepted, for writing as for reading, so the fields below need no
    // branches for other layouts.
    if (version != kScriptVersion)
        return ZIO::refuseStoredVersion();
    const bool reading = codec->isReading();
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!reading && mSource) {
        ZUtils::Ptr<ZIO::Persistent> persistent;
        if (ZUtils::succeeded(persistent.query(mSource.get())))
            media = mSource;
        else
            Z_LOG_WARNING("scripting",
                          "Attempting to persist a script with a non-persistent ZIO::MediaObject (%s), the reference "
                          "will be lost on reload",
                          mSource->uri() ? mSource->uri() : "");
    }
    // When writing, media is null if there is no source or the source is not persistent. When
    // reading, whatever the field gives replaces mSource.
    ZUtils::Result result = codeObjectField(codec, "media", ZIO::MediaObject::kIID, media, 4);
    if (ZUtils::succeeded(result) && reading)
        mSource = media;
    if (ZUtils::succeeded(result))
        result = codec->codeUInt64("timestamp", &mTimestamp);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("flags", &mFlags);
    if (ZUtils::succeeded(result))
        result = persistNames(codec);
    size_t size = mCode.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::succeeded(result) && reading) {
        if (size >= kCodeLimit)
            return ZUtils::raiseError(ZUtils::kInvalidData, "A stored script is too large", ioCategory().id());
        // The vector gets its full length first because codeData fills it in place. The verified
        // mark, the decoded instructions and the fault belong to the former code; they go before
        // the new bytes arrive, so a failed read cannot leave new code marked as verified.
        mCode.assign(size, 0);
        mVerified = false;
        forgetInstructions();
        mFault.clear();
    }
    // Code of size 0 has no "code" field. Both directions know the size by now, so they skip the
    // field alike.
    if (ZUtils::succeeded(result) && size != 0)
        result = codec->codeData("code", static_cast<uint32_t>(size), mCode.data());
    return result;
}

} // namespace ZScripting
