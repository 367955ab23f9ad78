// Sound buffers (a whole sample in one DirectSound buffer) and ring streams (a long
// sample played through a buffer refilled while it plays).
#include <math.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DX8Device.h"
#include "DX8Errors.h"
#include "zsys23.h"
#include "zutils/LogSite.h"

namespace ZAudio {

namespace {

// The step in which loadBuffer copies decoded data; between two steps it calls ZIF_PollTasks.
constexpr uint32_t kCopyBlock = 32768;

// A null format or a failed codec query counts as not PCM, so the callers then take the decoding
// path.
bool isPcm(Format* format)
{
    uint32_t codec = 0;
    return format && ZUtils::succeeded(format->getCodec(&codec)) && codec == kCodecPcm;
}

// Reads up to size bytes of the media from the offset, waiting for them.
uint32_t readMedia(Sample* sample, uint32_t offset, void* destination, uint32_t size, ZUtils::Result* failure)
{
    *failure = ZUtils::kSuccess;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Result result = sample->getMediaObject(media.put());
    if (ZUtils::succeeded(result) && media)
        result = media->openRead(offset, 0, stream.put());
    // A call that succeeds but hands back no object is still reported as kFailure, so the caller
    // never sees a success code without a stream.
    if (ZUtils::failed(result) || !media || !stream) {
        *failure = ZUtils::failed(result) ? result : ZUtils::kFailure;
        return 0;
    }
    uint32_t total = 0;
    auto* out = static_cast<uint8_t*>(destination);
    // One read may deliver less than asked, so reading goes on until the destination is full. A
    // failed or empty read ends it; the caller then sees just a count below size, as *failure
    // speaks only of getting and opening the media.
    while (total < size) {
        uint32_t count = 0;
        if (ZUtils::failed(stream->read(out + total, size - total, &count, true)) || count == 0)
            break;
        total += count;
    }
    return total;
}

} // namespace

// Needs record.format, record.size, record.mode and record.effectKind to be set beforehand; fills
// in record.sampleRate and, on success, record.buffer. It overwrites record.buffer without looking
// at the old value, so a caller that reuses a record has to let go of the old buffer first, as
// loadBuffer does.
ZUtils::Result DX8Device::createDirectSoundBuffer(DX8SoundBuffer& record)
{
    uint32_t channels = formatValue(record.format.get(), &Format::getChannels);
    uint32_t bits = formatValue(record.format.get(), &Format::getBitsPerSample);
    if (channels == 0 || bits == 0 || !mDirectSound) {
        Z_LOG_ERROR("audio", "Could not create DirectSoundBuffer : unsupported format");
        return ZUtils::kFailure;
    }
    uint32_t bitRate = formatValue(record.format.get(), &Format::getBitRate);
    // The rate is derived from the bit rate: 1411200 bits per second at 16 bits and 2 channels
    // give 1411200 / 32 = 44100 Hz. The zero check above keeps this division valid.
    record.sampleRate = bitRate / (bits * channels);
    DSound::WAVEFORMATEX format{};
    format.wFormatTag = DSound::WAVE_FORMAT_PCM;
    format.nChannels = static_cast<uint16_t>(channels);
    format.nSamplesPerSec = record.sampleRate;
    // Bits to bytes: 1411200 >> 3 = 176400 bytes per second.
    format.nAvgBytesPerSec = bitRate >> 3;
    format.nBlockAlign = static_cast<uint16_t>(formatValue(record.format.get(), &Format::getBlockAlign));
    format.wBitsPerSample = static_cast<uint16_t>(bits);

    DSound::DSBUFFERDESC description{};
    description.dwSize = sizeof(DSound::DSBUFFERDESC);
    description.dwFlags = DSound::DSBCAPS_LOCDEFER | DSound::DSBCAPS_CTRLVOLUME;
    // Without this flag DirectSound mutes the buffer when the cooperative level's window is not in
    // focus, and the desktop window does not get the focus for this program.
    if (desktopWindowUsed())
        description.dwFlags |= DSound::DSBCAPS_GLOBALFOCUS;
    // The buffer gets either frequency control or effect control, fixed at creation: a later
    // change of effectKind does not change what the DirectSound buffer can do.
    description.dwFlags |= record.effectKind == 1 ? DSound::DSBCAPS_CTRLFREQUENCY : DSound::DSBCAPS_CTRLFX;
    // Mode 2 asks for 3D whatever the channel count, mode 0 only for one channel, since
    // DirectSound 3D works on mono sources. The rest get panning instead, because DirectSound does
    // not accept CTRL3D and CTRLPAN together.
    bool threeD = record.mode == 2 || (record.mode == 0 && channels == 1);
    description.dwFlags |= threeD ? DSound::DSBCAPS_CTRL3D : DSound::DSBCAPS_CTRLPAN;
    description.dwBufferBytes = record.size;
    description.lpwfxFormat = &format;

    DSound::IDirectSoundBuffer8* created = nullptr;
    DSound::HRESULT hr = mDirectSound->CreateSoundBuffer(&description, &created, nullptr);
    // DirectSound can refuse effect control, for instance on a very short buffer. A second try
    // without it still gives a buffer that plays, just with no effects. Frequency control has no
    // such fallback.
    if (DSound::FAILED(hr) && record.effectKind != 1) {
        description.dwFlags &= ~DSound::DSBCAPS_CTRLFX;
        hr = mDirectSound->CreateSoundBuffer(&description, &created, nullptr);
    }
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not create DirectSoundBuffer : %s", errorText(hr));
        return ZUtils::kFailure;
    }
    DSound::IDirectSoundBuffer8* buffer8 = nullptr;
    hr = created->QueryBuffer8(&buffer8);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not create DirectSoundBuffer : %s", errorText(hr));
        created->Release();
        return ZUtils::kFailure;
    }
    // From here the record holds the IDirectSoundBuffer8 reference; the one from CreateSoundBuffer
    // is released separately, on the failing path above as well as at the end.
    record.buffer = buffer8;
    // A mono buffer of mode 0 was created with 3D control but starts with 3D processing off, so it
    // plays unpositioned. Failing to get the 3D interface is only logged and the buffer is kept.
    if (record.mode == 0 && channels == 1) {
        DSound::IDirectSound3DBuffer* buffer3D = nullptr;
        hr = record.buffer->Query3DBuffer(&buffer3D);
        if (DSound::FAILED(hr)) {
            Z_LOG_ERROR("audio", "Could not get 3D interface, %s", errorText(hr));
        } else {
            buffer3D->SetMode(DSound::DS3DMODE_DISABLE, DSound::DS3D_IMMEDIATE);
            buffer3D->Release();
        }
    }
    created->Release();
    return ZUtils::kSuccess;
}

// Makes an empty record that has only its mode. The DirectSound buffer comes later, from
// loadBuffer or copySoundBuffer, once format and size are known.
ZUtils::Result DX8Device::createBuffer(uint32_t mode, uint32_t* id)
{
    auto* record = new DX8SoundBuffer();
    record->mode = mode;
    *id = store(mSoundBuffers, record);
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::releaseBuffer(uint32_t id)
{
    DX8SoundBuffer* record = lookup(mSoundBuffers, id);
    if (!record)
        return ZUtils::kInvalidData;
    // A voice still on the buffer forgets it.
    for (DX8Voice* voice : mVoices) {
        if (voice && voice->soundBuffer == record) {
            stopVoice(*voice);
            voice->soundBuffer = nullptr;
        }
    }
    delete record;
    // The slot is cleared, not erased: an id is the index plus one, so erasing would shift the ids
    // of the records behind it.
    mSoundBuffers[id - 1] = nullptr;
    return ZUtils::kSuccess;
}

// Asks the sample for PCM output and sets nothing but the codec. What the sample really delivers
// comes back in actual, and the DirectSound buffer must be built from that.
ZUtils::Result DX8Device::decodeFormat(Sample* sample, ZUtils::Ptr<Format>& actual)
{
    CFormat requested;
    if (!requested)
        return ZUtils::kFailure;
    requested->setCodec(kCodecPcm);
    return sample->setOutputFormat(requested.get(), actual.put());
}

// Fills the record in three steps: find format and byte count, create a DirectSound buffer of just
// that size, then copy into it under a lock. PCM is read straight from the media into the locked
// memory; other codecs are decoded to a temporary vector first, because the real size is known
// only after decoding. The size argument matters for PCM only.
ZUtils::Result DX8Device::loadBuffer(Sample* sample, uint32_t size, uint32_t id)
{
    DX8SoundBuffer* record = lookup(mSoundBuffers, id);
    if (!record || !sample)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<Format> format;
    ZUtils::Result result = sample->getFormat(format.put());
    if (ZUtils::failed(result))
        return result;
    std::vector<uint8_t> decoded;
    bool raw = isPcm(format.get());
    if (raw) {
        // The caller's size counts from the start of the media; the data start later.
        uint32_t offset = formatValue(format.get(), &Format::getDataOffset);
        // The data size is used as an end position in the media. With offset 44, end 1043 and size
        // 1043 this leaves 999 bytes, which a block alignment of 4 then cuts to 996.
        uint32_t end = sample->getDataSize();
        if (end > offset)
            size = std::min(size, end - offset);
        // At least 1, so that an alignment of 0 does not divide by zero below.
        uint32_t align = std::max<uint32_t>(formatValue(format.get(), &Format::getBlockAlign), 1);
        size = size / align * align;
        record->format = format;
        record->size = size;
    } else {
        ZUtils::Ptr<Format> actual;
        result = decodeFormat(sample, actual);
        if (ZUtils::failed(result))
            return result;
        // A sample loaded before (a buffer loaded again) is read from its start.
        sample->seek(0.0f);
        // The output size is the upper limit; the bytes really decoded set the size of the record.
        uint32_t outputSize = sample->getOutputSize();
        decoded.resize(outputSize);
        uint32_t total = 0;
        while (sample->hasMoreData() && total < outputSize) {
            uint32_t count = 0;
            if (ZUtils::failed(sample->read(decoded.data() + total, outputSize - total, &count)))
                return ZUtils::kFailure;
            if (count == 0)
                break;
            total += count;
        }
        // Set only after decoding has worked, so a decoding error leaves the record's former
        // format, size and buffer in place.
        record->size = total;
        record->format = actual;
    }
    record->releaseBuffer();
    // A sample that yields no bytes fails here, before DirectSound is asked for a buffer of size
    // 0.
    if (record->size == 0 || ZUtils::failed(createDirectSoundBuffer(*record)))
        return ZUtils::kFailure;
    void* part1 = nullptr;
    DSound::DWORD bytes1 = 0;
    // With the whole buffer locked from offset 0 nothing wraps, so the second part is not
    // requested.
    DSound::HRESULT hr = record->buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSound::DSBLOCK_ENTIREBUFFER);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not lock buffer memory : %s", errorText(hr));
        return ZUtils::kFailure;
    }
    // The smaller of the two sizes, so the copy neither leaves the locked memory nor reads past
    // the decoded data.
    uint32_t count = std::min<uint32_t>(bytes1, record->size);
    if (raw) {
        ZUtils::Result failure;
        uint32_t offset = formatValue(format.get(), &Format::getDataOffset);
        uint32_t got = readMedia(sample, offset, part1, count, &failure);
        // A new buffer's memory has no defined content, so the bytes the media did not deliver are
        // cleared.
        memset(static_cast<uint8_t*>(part1) + got, 0, count - got);
    } else {
        // Long copies let the other cooperative tasks run between blocks.
        uint32_t copied = 0;
        auto* out = static_cast<uint8_t*>(part1);
        // For 70000 bytes two blocks are copied here, with a poll after each, and the last 4464
        // bytes below. The buffer stays locked during the polls.
        while (count - copied >= kCopyBlock) {
            memcpy(out + copied, decoded.data() + copied, kCopyBlock);
            copied += kCopyBlock;
            ZIF_PollTasks();
        }
        memcpy(out + copied, decoded.data() + copied, count - copied);
    }
    record->buffer->Unlock(part1, bytes1, nullptr, 0);
    return ZUtils::kSuccess;
}

// Locks both buffers whole, copies, and unlocks both on each path that got the locks. The argument
// order is source first, the reverse of copySoundBuffer.
ZUtils::Result DX8Device::copyBufferData(DX8SoundBuffer& source, DX8SoundBuffer& destination)
{
    void* to = nullptr;
    DSound::DWORD toBytes = 0;
    DSound::HRESULT hr = destination.buffer->Lock(0, 0, &to, &toBytes, nullptr, nullptr, DSound::DSBLOCK_ENTIREBUFFER);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not lock buffer: %s", errorText(hr));
        return ZUtils::kFailure;
    }
    void* from = nullptr;
    DSound::DWORD fromBytes = 0;
    hr = source.buffer->Lock(0, 0, &from, &fromBytes, nullptr, nullptr, DSound::DSBLOCK_ENTIREBUFFER);
    if (DSound::FAILED(hr)) {
        // The destination is already locked at this point and has to be unlocked before leaving.
        destination.buffer->Unlock(to, toBytes, nullptr, 0);
        Z_LOG_ERROR("audio", "Could not lock buffer memory: %s", errorText(hr));
        return ZUtils::kFailure;
    }
    ZUtils::Result result = ZUtils::kFailure;
    // A destination that is too small gets nothing rather than a cut copy. In a larger one the
    // bytes behind the copied ones keep their content.
    if (toBytes >= fromBytes) {
        memcpy(to, from, fromBytes);
        result = ZUtils::kSuccess;
    }
    source.buffer->Unlock(from, fromBytes, nullptr, 0);
    destination.buffer->Unlock(to, toBytes, nullptr, 0);
    return result;
}

// A destination without a DirectSound buffer gets one in the source's format; one that has a
// buffer keeps it along with its format, and only the bytes are replaced.
ZUtils::Result DX8Device::copySoundBuffer(DX8SoundBuffer& destination, DX8SoundBuffer& source)
{
    destination.size = source.size;
    if (!destination.buffer) {
        destination.format = source.format;
        if (ZUtils::failed(createDirectSoundBuffer(destination)))
            return ZUtils::kFailure;
    }
    return copyBufferData(source, destination);
}

// Gives the copy sound memory of its own, so releasing or reloading one of the two leaves the
// other's data alone. If copying fails the new record is released again and *newId stays 0.
ZUtils::Result DX8Device::duplicateBuffer(uint32_t id, uint32_t* newId)
{
    *newId = 0;
    DX8SoundBuffer* source = lookup(mSoundBuffers, id);
    if (!source || !source->buffer)
        return ZUtils::kFailure;
    uint32_t made = 0;
    createBuffer(source->mode, &made);
    ZUtils::Result result = copySoundBuffer(*mSoundBuffers[made - 1], *source);
    if (ZUtils::failed(result)) {
        releaseBuffer(made);
        return result;
    }
    *newId = made;
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::duplicateBufferInto(uint32_t destination, uint32_t source)
{
    DX8SoundBuffer* from = lookup(mSoundBuffers, source);
    DX8SoundBuffer* to = lookup(mSoundBuffers, destination);
    if (!from || !to || !from->buffer)
        return ZUtils::kFailure;
    return copySoundBuffer(*to, *from);
}

// Builds a ring of about size bytes and fills it once before any voice is attached, so that there
// is data to play at the start. The id is stored last; until then the unique_ptr frees the stream
// on each early return.
ZUtils::Result DX8Device::createStreamBuffer(Sample* sample, uint32_t size, uint32_t* id)
{
    *id = 0;
    if (!sample || size == 0)
        return ZUtils::kInvalidData;
    auto stream = std::make_unique<DX8StreamBuffer>();
    stream->device = this;
    stream->sample = sample;
    ZUtils::Ptr<Format> format;
    ZUtils::Result result = sample->getFormat(format.put());
    if (ZUtils::failed(result))
        return result;
    if (isPcm(format.get())) {
        stream->ring.format = format;
        // For PCM, start, end and read positions are byte offsets in the media, header included.
        stream->startPosition = formatValue(format.get(), &Format::getDataOffset);
        stream->endPosition = sample->getDataSize();
    } else {
        result = decodeFormat(sample, stream->ring.format);
        if (ZUtils::failed(result))
            return result;
        stream->decoded = true;
    }
    // The ring holds whole frames.
    uint32_t align = std::max<uint32_t>(formatValue(stream->ring.format.get(), &Format::getBlockAlign), 1);
    // Rounded down to whole frames but never below one: with 4-byte frames 1002 becomes 1000 and 3
    // becomes 4.
    stream->ring.size = std::max(size / align, 1u) * align;
    if (ZUtils::failed(createDirectSoundBuffer(stream->ring)))
        return ZUtils::kFailure;
    stream->readPosition = stream->startPosition;
    fillStream(*stream);
    *id = store(mStreamBuffers, stream.release());
    return ZUtils::kSuccess;
}

// Accepts null. The voice is stopped and loses its pointers before the delete, or it would go on
// using a ring that no longer exists.
void DX8Device::freeStream(DX8StreamBuffer* stream)
{
    if (!stream)
        return;
    if (stream->voice) {
        stopVoice(*stream->voice);
        stream->voice->stream = nullptr;
        stream->voice->soundBuffer = nullptr;
    }
    delete stream;
}

ZUtils::Result DX8Device::releaseStreamBuffer(uint32_t id)
{
    DX8StreamBuffer* stream = lookup(mStreamBuffers, id);
    if (!stream)
        return ZUtils::kInvalidData;
    mStreamBuffers[id - 1] = nullptr;
    freeStream(stream);
    return ZUtils::kSuccess;
}

// The copy has its own ring and positions but uses the same Sample object. It begins at the start
// of the data, not where the source is playing. Returns null when no DirectSound buffer can be
// made.
DX8StreamBuffer* DX8Device::duplicateStream(DX8StreamBuffer& source)
{
    auto stream = std::make_unique<DX8StreamBuffer>();
    stream->device = this;
    stream->sample = source.sample;
    stream->ring.size = source.ring.size;
    stream->ring.effectKind = source.ring.effectKind;
    stream->ring.format = source.ring.format;
    if (ZUtils::failed(createDirectSoundBuffer(stream->ring)))
        return nullptr;
    stream->decoded = source.decoded;
    stream->startPosition = source.startPosition;
    stream->endPosition = source.endPosition;
    stream->readPosition = stream->startPosition;
    if (stream->decoded)
        stream->sample->seek(0.0f);
    fillStream(*stream);
    return stream.release();
}

ZUtils::Result DX8Device::duplicateStreamBuffer(uint32_t id, uint32_t* newId)
{
    *newId = 0;
    DX8StreamBuffer* source = lookup(mStreamBuffers, id);
    DX8StreamBuffer* made = source ? duplicateStream(*source) : nullptr;
    if (!made)
        return ZUtils::kFailure;
    *newId = store(mStreamBuffers, made);
    return ZUtils::kSuccess;
}

// Writes one contiguous span at writeOffset and returns the bytes written. 0 can mean that the
// ring is full, that the data ended or that something failed; only endReached tells the end apart.
// The span never passes the end of the ring, so filling across the wrap takes a second call.
uint32_t DX8Device::fillStream(DX8StreamBuffer& stream)
{
    uint32_t size = stream.ring.size;
    uint32_t w = stream.writeOffset;
    uint32_t n = 0;
    // No voice reads the ring yet, so everything from writeOffset to the end is free.
    if (!stream.voice) {
        n = size - w;
    } else {
        DSound::DWORD p = 0;
        DSound::DWORD c = 0;
        DSound::HRESULT hr = stream.ring.buffer->GetCurrentPosition(&p, &c);
        if (DSound::FAILED(hr)) {
            // No span can be known without the cursors.
            Z_LOG_ERROR("audio", "Could not get current position : %s", errorText(hr));
            return 0;
        }
        // DirectSound forbids writing between the play cursor p and the write cursor c. Here c has
        // wrapped, so only c to p is free: p = 800, c = 100, w = 300 gives 500 bytes.
        if (c < p)
            n = (c <= w && w <= p) ? p - w : 0;
        else if (c > p)
            n = w <= p ? p - w : (w < c ? 0 : size - w);
    }
    if (n == 0)
        return 0;
    void* part1 = nullptr;
    DSound::DWORD bytes1 = 0;
    void* part2 = nullptr;
    DSound::DWORD bytes2 = 0;
    if (DSound::FAILED(stream.ring.buffer->Lock(w, n, &part1, &bytes1, &part2, &bytes2, 0)) || !part1)
        return 0;
    uint32_t got = 0;
    uint32_t span = std::min<uint32_t>(n, bytes1);
    if (stream.decoded) {
        if (ZUtils::failed(stream.sample->read(part1, span, &got)))
            got = 0;
        // No bytes means the decoder is at its end. When looping it is only rewound here and this
        // call returns 0; the next call brings the first data again.
        if (got == 0) {
            if (stream.loop) {
                stream.readPosition = stream.startPosition;
                seekStream(stream, 0.0f);
            } else {
                stream.endReached = true;
            }
        }
    } else {
        // Unlike the decoded case, a looping PCM stream goes back to its start and still reads in
        // this same call.
        if (stream.readPosition == stream.endPosition) {
            if (!stream.loop) {
                stream.endReached = true;
                stream.ring.buffer->Unlock(part1, bytes1, part2, bytes2);
                return 0;
            }
            stream.readPosition = stream.startPosition;
        }
        ZUtils::Result failure;
        got = readMedia(stream.sample.get(), stream.readPosition, part1, span, &failure);
        // The positions and endReached stay as they were, so the next call tries the same place
        // again.
        if (ZUtils::failed(failure)) {
            stream.ring.buffer->Unlock(part1, bytes1, part2, bytes2);
            return 0;
        }
        if (got == 0) {
            if (stream.loop)
                stream.readPosition = stream.startPosition;
            else
                stream.endReached = true;
        }
    }
    stream.readPosition += got;
    w += got;
    // As the span stops at the end of the ring, w reaches size at most: 700 + 300 in a ring of
    // 1000 goes back to 0.
    stream.writeOffset = w >= size ? 0 : w;
    stream.ring.buffer->Unlock(part1, bytes1, part2, bytes2);
    return got;
}

// Resets only the bookkeeping. The ring's content, the DirectSound cursors and a decoder's
// position stay, so a decoded stream needs a seek of its sample as well, as in refillStream.
void DX8Device::resetStream(DX8StreamBuffer& stream)
{
    if (stream.sample)
        stream.readPosition = stream.startPosition;
    stream.writeOffset = 0;
    stream.endReached = false;
}

// Tops up the ring of a playing stream, in proportion to the time in mElapsed; does nothing for a
// stream without a playing voice.
void DX8Device::refillStream(DX8StreamBuffer& stream)
{
    if (!stream.voice || !stream.voice->playing)
        return;
    // The end was noted by an earlier fillStream. Now the voice stops and the stream goes back to
    // its start, the decoder included.
    if (stream.endReached) {
        stopVoice(*stream.voice);
        resetStream(stream);
        if (stream.decoded)
            stream.sample->seek(0.0f);
        return;
    }
    uint32_t bitRate = formatValue(stream.ring.format.get(), &Format::getBitRate);
    // Half as much again as was played in the elapsed time, in bytes: 1411200 bits per second and
    // 0.02 seconds give about 5292.
    auto needed = static_cast<uint32_t>(bitRate * mElapsed * 1.5f * 0.125f);
    uint32_t total = 0;
    // A fill ends at the ring's end or at the play cursor, so more than one may be needed. Each
    // takes all the free span it finds, so the total can exceed needed.
    while (total < needed) {
        uint32_t written = fillStream(stream);
        if (written == 0)
            break;
        total += written;
    }
}

// Moves only the place from which the next fill reads; what is already in the ring stays there. If
// the decoder cannot seek, readPosition is left unchanged.
ZUtils::Result DX8Device::seekStream(DX8StreamBuffer& stream, float seconds)
{
    if (stream.decoded) {
        ZUtils::Result result = stream.sample->seek(seconds);
        if (ZUtils::failed(result))
            return result;
    }
    uint32_t bitRate = formatValue(stream.ring.format.get(), &Format::getBitRate);
    uint32_t align = formatValue(stream.ring.format.get(), &Format::getBlockAlign);
    // Seconds to bytes: 0.5 seconds at 1411200 bits per second are 88200. Cutting to whole frames
    // below keeps the channels from being swapped or samples split.
    auto bytes = static_cast<uint32_t>(static_cast<float>(bitRate * seconds) * 0.125f);
    // A block alignment of 0 gives no whole frames: the position stays at the start.
    stream.readPosition = stream.startPosition + (align ? bytes / align * align : 0);
    return ZUtils::kSuccess;
}

// Has no effect while the voice plays, since moving writeOffset then would break its relation to
// the play cursor.
void DX8Device::rewindStream(DX8StreamBuffer& stream)
{
    if (!stream.voice || !stream.voice->playing)
        resetStream(stream);
}

} // namespace ZAudio
