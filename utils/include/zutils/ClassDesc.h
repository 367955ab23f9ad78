// One entry of a component registry file (".zcom"): a class that can be created by
// class id before its library is loaded.
//
//     version 1
//     clsid [2D831560-3F45-11DB-8C45-000D93B8A9CC] ZIO::CBinaryCodec {
//         library "zio"
//         description "The binary persistence codec"
//         iids { [....] [....] }
//         priority 0
//         majorVersion 2
//         minorVersion 3
//     }
//
// Items come in any order; "#" starts a comment to the end of the line.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "zutils/String.h"
#include "zutils/UUID.h"
#include "zutils/Vector.h"

namespace ZUtils {

class ClassFactoryExt;

class ClassDesc {
public:
    ClassDesc() = default;
    ClassDesc(const ClassDesc& other) = default;
    ClassDesc(ClassDesc&& other) noexcept = default;
    ClassDesc(const UUID& clsid, const char* name, const char* description);
    explicit ClassDesc(ClassFactoryExt* factory);
    ~ClassDesc() = default;
    ClassDesc& operator=(const ClassDesc& other) = default;
    ClassDesc& operator=(ClassDesc&& other) noexcept = default;

    // Null class id, empty texts, no interface ids, priority and versions 0.
    void clear();
    // clear, then the class id, name, description, library name, interface ids and
    // priority of the factory.
    void init(ClassFactoryExt* factory);

    void addInterface(const UUID& iid) { mInterfaces.add(iid); }
    void setLibraryName(const char* name) { mLibraryName = String(name ? name : ""); }
    void setDebugLibraryName(const char* name) { mDebugLibraryName = String(name ? name : ""); }
    void setMajorVersion(uint32_t major) { mMajorVersion = major; }
    void setMinorVersion(uint32_t minor) { mMinorVersion = minor; }

    // clear, then reads one entry from byte `position` of `text`; `position` moves past
    // what was read. true when a complete entry was read.
    bool parse(const char* text, uint32_t length, uint32_t& position);
    // Writes the entry in the registry file's layout.
    void print(FILE* out) const;

    const UUID& clsid() const { return mClsid; }
    const Vector<UUID>& interfaces() const { return mInterfaces; }
    const String& className() const { return mClassName; }
    const String& description() const { return mDescription; }
    const String& libraryName() const { return mLibraryName; }
    const String& debugLibraryName() const { return mDebugLibraryName; }
    uint32_t priority() const { return mPriority; }
    uint32_t majorVersion() const { return mMajorVersion; }
    uint32_t minorVersion() const { return mMinorVersion; }

private:
    UUID mClsid{};
    Vector<UUID> mInterfaces;
    String mClassName;
    String mDescription;
    String mLibraryName;
    String mDebugLibraryName;
    uint32_t mPriority = 0;
    uint32_t mMajorVersion = 0;
    uint32_t mMinorVersion = 0;
};

} // namespace ZUtils
