/*
 * Pulls text from mSource through fill into libyaml's parser and feeds the events to a new
 * YAMLComposer until one document is complete. The parser survives between reads because it may
 * already have buffered part of the next document. After a failure or the end of the stream mEnded
 * makes every read fail until setStream frees the parser.
 */
#include "YAMLReadStreamImpl.h"

#include <algorithm>

#include "YAMLCategory.h"
#include "YAMLComposer.h"
#include "zutils/LogSite.h"

namespace HV {

YAMLReadStreamImpl::~YAMLReadStreamImpl()
{
    freeParser();
}

void YAMLReadStreamImpl::freeParser()
{
    if (mHasParser)
        yaml_parser_delete(&mParser);
    mHasParser = false;
    mEnded = false;
}

ZUtils::Result YAMLReadStreamImpl::setStream(ZIO::ReadStream* stream)
{
    freeParser();
    mSource = stream;
    return ZUtils::kSuccess;
}

int YAMLReadStreamImpl::fill(void* self, unsigned char* buffer, size_t size, size_t* count)
{
    auto* reader = static_cast<YAMLReadStreamImpl*>(self);
    uint32_t got = 0;
    reader->mSource->read(buffer, uint32_t(std::min<size_t>(size, UINT32_MAX)), &got, true);
    *count = std::min<size_t>(got, size);
    reader->mBytesThisRead += *count;
    // Returning 0 makes yaml_parser_parse fail, and mTooLarge tells read why. 4194304 bytes in one
    // read still pass; one more does not.
    if (reader->mBytesThisRead > kMaxDocumentBytes) {
        reader->mTooLarge = true;
        return 0;
    }
    return 1;
}

ZUtils::Result YAMLReadStreamImpl::read(YAMLNode** root)
{
    *root = nullptr;
    if (!mSource)
        return ZUtils::kFailure;
    if (!mHasParser) {
        if (!yaml_parser_initialize(&mParser))
            return ZUtils::kFailure;
        // The parser keeps this pointer for later calls to fill, so the object must stay at its
        // address.
        yaml_parser_set_input(&mParser, fill, this);
        mHasParser = true;
    }
    if (mEnded)
        return ZUtils::kFailure;
    mBytesThisRead = 0;
    mTooLarge = false;

    YAMLComposer composer;
    for (;;) {
        yaml_event_t event;
        if (!yaml_parser_parse(&mParser, &event)) {
            if (mTooLarge)
                Z_LOG_WARNING(kYAMLCategory, "YAML document larger than %u bytes refused", kMaxDocumentBytes);
            else
                Z_LOG_WARNING(kYAMLCategory, "Parser error '%s'", mParser.problem ? mParser.problem : "");
            mEnded = true;
            return ZUtils::kFailure;
        }
        YAMLComposer::Step step = composer.add(event, mBytesThisRead);
        // Frees the event's strings, anchors included; the composer keeps anchors as std::string
        // copies.
        yaml_event_delete(&event);
        switch (step) {
        case YAMLComposer::Step::More:
            continue;
        case YAMLComposer::Step::Document:
            *root = composer.takeRoot().detach();
            return ZUtils::kSuccess;
        case YAMLComposer::Step::StreamEnd:
        case YAMLComposer::Step::Refused:
            mEnded = true;
            return ZUtils::kFailure;
        }
    }
}

} // namespace HV
