/*
 * Turns the media's bytes, held in memory, into either a description of stored PCM or decoded
 * 16-bit samples. Setting a media object drops the previous one, loads the bytes, opens them
 * through libsndfile's virtual I/O and then looks for plain PCM data; the other calls depend on
 * that open file. The callbacks lead back to the sample object, which keeps the byte cursor. A
 * separate frame count follows the decoded output and is moved by reading and seeking alike.
 */
#include "SndfileSample.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "zutils/Ptr.h"

namespace ZAudio {

namespace {

// With the frame cap these limits keep later arithmetic in range: 2764800000 frames * 8 channels *
// 2 bytes is about 44 billion, which fits sf_count_t, and the bit rate peaks at 768000 * 8 * 16 =
// 98304000.
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 768000;
// At most about an hour of audio at the highest rate.
constexpr sf_count_t kMaxFrames = sf_count_t(kMaxSampleRate) * 3600;

// The callbacks receive as user the sample pointer given to sf_open_virtual, so the object must
// stay at its address while the file is open.
sf_count_t virtualLength(void* user)
{
    return static_cast<SndfileSample*>(user)->length();
}

sf_count_t virtualSeek(sf_count_t offset, int whence, void* user)
{
    return static_cast<SndfileSample*>(user)->seekTo(offset, whence);
}

sf_count_t virtualRead(void* destination, sf_count_t count, void* user)
{
    return static_cast<SndfileSample*>(user)->readInto(destination, count);
}

// The file is opened for reading only, so nothing is accepted for writing.
sf_count_t virtualWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t virtualTell(void* user)
{
    return static_cast<SndfileSample*>(user)->tell();
}

SF_VIRTUAL_IO kVirtualIO = {virtualLength, virtualSeek, virtualRead, virtualWrite, virtualTell};

// Built byte by byte, so neither the alignment of p nor the host's byte order matters: A0 0F 00 00
// gives 4000.
uint32_t littleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

SndfileSample::~SndfileSample()
{
    close();
}

// Returns to the unloaded state but keeps mMedia. libsndfile is closed first because its callbacks
// use mBytes and mCursor.
void SndfileSample::close()
{
    if (mFile)
        sf_close(mFile);
    mFile = nullptr;
    // libsndfile expects a zeroed format field when it opens a file for reading, so the next open
    // relies on this reset.
    mInfo = {};
    mFramesRead = 0;
    mStoredBits = 0;
    mDataOffset = 0;
    mDataEnd = 0;
    mBytes.clear();
    mCursor = 0;
}

// A whence other than SEEK_CUR or SEEK_END counts from the start. The position just past the last
// byte is allowed; a target outside the data returns -1 and leaves the cursor where it was.
sf_count_t SndfileSample::seekTo(sf_count_t offset, int whence)
{
    sf_count_t base = whence == SEEK_CUR ? mCursor : whence == SEEK_END ? length() : 0;
    sf_count_t target = base + offset;
    if (target < 0 || target > length())
        return -1;
    mCursor = target;
    return mCursor;
}

// Hands over what is left when more is asked for, and 0 bytes at the end or for a negative count.
sf_count_t SndfileSample::readInto(void* destination, sf_count_t count)
{
    sf_count_t available = std::max<sf_count_t>(0, length() - mCursor);
    sf_count_t n = std::min(std::max<sf_count_t>(count, 0), available);
    if (n > 0)
        memcpy(destination, mBytes.data() + mCursor, static_cast<size_t>(n));
    mCursor += n;
    return n;
}

// Appends to mBytes, so the caller must have emptied it. A read of 0 bytes marks the end; a
// failure leaves partial data for the caller to drop.
ZUtils::Result SndfileSample::readMedia(ZIO::MediaObject* object)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Result result = object->openRead(0, 0, stream.put());
    if (ZUtils::failed(result) || !stream)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    uint8_t chunk[65536];
    for (;;) {
        uint32_t count = 0;
        result = stream->read(chunk, sizeof chunk, &count, true);
        if (ZUtils::failed(result))
            return result;
        if (count == 0)
            return ZUtils::kSuccess;
        // Checked before the insert, so memory stays within the cap. The cap also lets byte
        // offsets fit the 32-bit fields set in findPcmData.
        if (mBytes.size() + count > kMaxMediaBytes)
            return ZUtils::kInvalidData;
        mBytes.insert(mBytes.end(), chunk, chunk + count);
    }
}

void SndfileSample::findPcmData()
{
    int major = mInfo.format & SF_FORMAT_TYPEMASK;
    int minor = mInfo.format & SF_FORMAT_SUBMASK;
    // Data that do not pass here leave mStoredBits at 0, which makes getFormat describe decoded
    // output instead. That includes plain PCM with more than two channels.
    if (major != SF_FORMAT_WAV || (minor != SF_FORMAT_PCM_16 && minor != SF_FORMAT_PCM_U8) || mInfo.channels > 2)
        return;
    // The RIFF chunks up to "data"; each size is checked against what the file holds.
    size_t at = 12;
    while (at + 8 <= mBytes.size()) {
        uint32_t size = littleEndian32(&mBytes[at + 4]);
        if (memcmp(&mBytes[at], "data", 4) == 0) {
            // The sum is 64-bit, so a huge claimed size cannot wrap before it is cut to the file's
            // length.
            uint64_t start = at + 8;
            uint64_t end = std::min<uint64_t>(start + size, mBytes.size());
            uint32_t align = static_cast<uint32_t>(mInfo.channels) * (minor == SF_FORMAT_PCM_16 ? 2 : 1);
            // Drops a trailing partial frame: 4003 bytes of 16-bit stereo, with align 4, become
            // 4000.
            end = start + (end - start) / align * align;
            mStoredBits = minor == SF_FORMAT_PCM_16 ? 16 : 8;
            mDataOffset = static_cast<uint32_t>(start);
            mDataEnd = static_cast<uint32_t>(end);
            return;
        }
        at += 8 + size + (size & 1);
    }
}

ZUtils::Result SndfileSample::setMediaObject(ZIO::MediaObject* object)
{
    close();
    // Set before loading, so getMediaObject still hands out an object whose data were refused.
    mMedia = object;
    if (!object)
        return ZUtils::kSuccess;
    ZUtils::Result result = readMedia(object);
    if (ZUtils::failed(result)) {
        close();
        return result;
    }
    // The bytes must be loaded by now, since libsndfile calls back while opening to parse the
    // header.
    mFile = sf_open_virtual(&kVirtualIO, SFM_READ, &mInfo, this);
    // The order matters: channels and frames are bounded before they are multiplied. The last test
    // guarantees that getOutputSize fits 32 bits.
    if (!mFile || mInfo.channels < 1 || mInfo.channels > kMaxChannels || mInfo.samplerate < 1 ||
        mInfo.samplerate > kMaxSampleRate || mInfo.frames < 0 || mInfo.frames > kMaxFrames ||
        mInfo.frames * mInfo.channels * 2 > sf_count_t(0xFFFFFFFFu)) {
        close();
        return ZUtils::kInvalidData;
    }
    findPcmData();
    return ZUtils::kSuccess;
}

// Codec 0 marks data that a device cannot take straight from the media; setOutputFormat replaces
// it with PCM. For 16-bit stereo the block is 2 * 16 / 8 = 4 bytes.
ZUtils::Ptr<Format> SndfileSample::makeFormat(bool stored)
{
    CFormat format;
    if (!format)
        return format;
    uint32_t channels = static_cast<uint32_t>(mInfo.channels);
    uint32_t bits = stored ? mStoredBits : 16;
    format->setCodec(stored ? kCodecPcm : 0);
    format->setChannels(channels);
    format->setBitsPerSample(bits);
    format->setBlockAlign(channels * bits / 8);
    format->setBitRate(static_cast<uint32_t>(mInfo.samplerate) * channels * bits);
    format->setDataOffset(stored ? mDataOffset : 0);
    return format;
}

ZUtils::Result SndfileSample::getFormat(Format** format)
{
    *format = nullptr;
    if (!mFile)
        return ZUtils::kFailure;
    ZUtils::Ptr<Format> made = makeFormat(mStoredBits != 0);
    if (!made)
        return ZUtils::kFailure;
    *format = made.detach();
    return ZUtils::kSuccess;
}

// Only the codec of the request is looked at; the answer has 16 bits and the file's own channels
// and rate. No state changes, because read delivers that format anyway.
ZUtils::Result SndfileSample::setOutputFormat(Format* requested, Format** actual)
{
    *actual = nullptr;
    uint32_t codec = 0;
    if (!mFile || !requested || ZUtils::failed(requested->getCodec(&codec)) || codec != kCodecPcm)
        return ZUtils::kFailure;
    ZUtils::Ptr<Format> made = makeFormat(false);
    if (!made)
        return ZUtils::kFailure;
    made->setCodec(kCodecPcm);
    *actual = made.detach();
    return ZUtils::kSuccess;
}

float SndfileSample::getDuration()
{
    return mFile ? static_cast<float>(static_cast<double>(mInfo.frames) / mInfo.samplerate) : 0.0f;
}

uint32_t SndfileSample::getOutputSize()
{
    return mFile ? static_cast<uint32_t>(mInfo.frames * mInfo.channels * 2) : 0;
}

// Delivers whole frames only: 4093 bytes of stereo hold 1023 frames, so *read is 4092. A size
// below one frame succeeds with *read 0, just as the end does.
ZUtils::Result SndfileSample::read(void* destination, uint32_t size, uint32_t* read)
{
    *read = 0;
    if (!mFile)
        return ZUtils::kFailure;
    uint32_t frameBytes = static_cast<uint32_t>(mInfo.channels) * 2;
    sf_count_t frames = std::min<sf_count_t>(size / frameBytes, mInfo.frames - mFramesRead);
    if (frames <= 0)
        return ZUtils::kSuccess;
    // Read as floats in [-1, 1] whatever the encoding (floating-point data read as
    // integers would not be scaled), then written as 16-bit samples.
    mFloats.resize(static_cast<size_t>(frames) * static_cast<size_t>(mInfo.channels));
    sf_count_t got = sf_readf_float(mFile, mFloats.data(), frames);
    if (got < 0)
        return ZUtils::kFailure;
    auto* out = static_cast<int16_t*>(destination);
    for (size_t i = 0; i < static_cast<size_t>(got) * static_cast<size_t>(mInfo.channels); ++i)
        out[i] = static_cast<int16_t>(lrintf(std::clamp(mFloats[i], -1.0f, 1.0f) * 32767.0f));
    mFramesRead += got;
    // Without this hasMoreData would stay true and a caller looping on it would not finish.
    if (got < frames)
        mFramesRead = mInfo.frames; // the data end early (a truncated file)
    *read = static_cast<uint32_t>(got) * frameBytes;
    return ZUtils::kSuccess;
}

ZUtils::Result SndfileSample::seek(float seconds)
{
    // Written as a negated comparison so that NaN is refused along with negative times.
    if (!mFile || !(seconds >= 0.0f))
        return ZUtils::kInvalidData;
    sf_count_t frame = std::min<sf_count_t>(static_cast<sf_count_t>(seconds * mInfo.samplerate), mInfo.frames);
    if (sf_seek(mFile, frame, SEEK_SET) < 0)
        return ZUtils::kFailure;
    // Updated only once libsndfile has moved, so a failed seek leaves the count alone.
    mFramesRead = frame;
    return ZUtils::kSuccess;
}

} // namespace ZAudio
