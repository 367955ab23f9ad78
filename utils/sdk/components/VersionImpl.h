// The version classes.
#pragma once

#include "zutils/Implement.h"
#include "zutils/ProductVersion.h"
#include "zutils/String.h"
#include "zutils/Version.h"

namespace ZUtils {

class VersionImpl : public Implement<Version> {
public:
    // 0.0.0.0
    VersionImpl();
    VersionImpl(int major, int minor, int revision, int build);
    // Keeps the text as given and reads up to four dotted numbers from it; raises
    // kInvalidData ("Parsing version string") when it holds fewer than four.
    explicit VersionImpl(const char* text);

    const char* text() override { return mText.utf8(); }
    int major() override { return mMajor; }
    int minor() override { return mMinor; }
    int revision() override { return mRevision; }
    int build() override { return mBuild; }
    Result set(int major, int minor, int revision, int build) override;
    int compare(Version* other) override;

private:
    void rebuildText();

    String mText;
    int mMajor = 0;
    int mMinor = 0;
    int mRevision = 0;
    int mBuild = 0;
};

// The version of the engine's libraries, "2.3.0.249"; it cannot be changed.
class SystemVersionImpl : public VersionImpl {
public:
    static constexpr const char* kText = kProductVersion;

    SystemVersionImpl() : VersionImpl(kText) {}
    Result set(int major, int minor, int revision, int build) override;
};

} // namespace ZUtils
