#include "VersionImpl.h"

#include <stdlib.h>

#include "UtilsLog.h"
#include "zutils/LogSite.h"

namespace ZUtils {

namespace {

int compareNumbers(int a, int b)
{
    uint32_t ua = static_cast<uint32_t>(a);
    uint32_t ub = static_cast<uint32_t>(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

} // namespace

VersionImpl::VersionImpl()
{
    rebuildText();
}

VersionImpl::VersionImpl(int major, int minor, int revision, int build)
    : mMajor(major), mMinor(minor), mRevision(revision), mBuild(build)
{
    rebuildText();
}

VersionImpl::VersionImpl(const char* text) : mText(text)
{
    int* numbers[] = {&mMajor, &mMinor, &mRevision, &mBuild};
    StringIterator it = mText.begin();
    String token;
    for (int* number : numbers) {
        if (!it.valid() || !it.nextToken('.', token)) {
            raiseError(kInvalidData, "Parsing version string", gUtilsCategory.id());
            return;
        }
        *number = atoi(token.utf8());
    }
}

Result VersionImpl::set(int major, int minor, int revision, int build)
{
    mMajor = major;
    mMinor = minor;
    mRevision = revision;
    mBuild = build;
    rebuildText();
    return kSuccess;
}

int VersionImpl::compare(Version* other)
{
    int order = compareNumbers(mMajor, other->major());
    if (order == 0)
        order = compareNumbers(mMinor, other->minor());
    if (order == 0)
        order = compareNumbers(mRevision, other->revision());
    if (order == 0)
        order = compareNumbers(mBuild, other->build());
    return order;
}

void VersionImpl::rebuildText()
{
    mText = String();
    mText.printf("%d.%d.%d.%d", mMajor, mMinor, mRevision, mBuild);
}

Result SystemVersionImpl::set(int, int, int, int)
{
    return kFailure;
}

} // namespace ZUtils
