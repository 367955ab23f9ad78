// What the editor host asks of a plug-in's file handler: the kinds of file it takes
// (type text, description, flags, an object kept with the type), opening, importing
// and exporting a file. FileHandlerBase keeps the table of file types of a handler;
// its derived handler fills it once (addFileType) and does the opening and importing:
//
//     class ImageFiles final : public ZStudio::FileHandlerBase<ZStudio::FileHandler> {
//         ImageFiles() { addFileType("png", "PNG file", 6, nullptr); }
//         ...
//     };
//
// Lookups find the first entry whose type text equals the asked one exactly (case
// matters); duplicates are not refused.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStudio {

class FileHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(FileHandler, ZUtils::Unknown, "{FEC99E69-4C21-11D8-80D0-000D6104A52E}");
    // A new collector of every type text, in table order.
    virtual ZUtils::Result getFileTypes(ZUtils::StringCollector** out) = 0;
    // Null for a type not in the table.
    virtual const char* getFileTypeDescription(const char* type) = 0;
    // The type's object, counted (may be null); 0x80000003 (raised) for a null type,
    // kFailure for a type not in the table.
    virtual ZUtils::Result getFileTypeObject(const char* type, ZUtils::Unknown** out) = 0;
    // Every bit of `flags` set in the type's flags; false for a null or unknown type.
    virtual bool hasFileTypeFlags(const char* type, uint32_t flags) = 0;
    virtual ZUtils::Result exportFile(const char* file, ZUtils::Unknown* object) = 0;
    virtual ZUtils::Result openFile(const char* file, uint32_t options) = 0;
    virtual ZUtils::Result importFile(const char* file, ZUtils::Unknown* target, ZUtils::Unknown* context,
                                      uint32_t options, ZUtils::Unknown* reserved) = 0;
    // A new enumeration of the handler's class ids.
    virtual ZUtils::Result getClassIds(ZUtils::EnumUUID** out) = 0;
};

// The file handler of media (files the editors import as clips).
class MediaFileHandler : public FileHandler {
public:
    Z_INTERFACE(MediaFileHandler, FileHandler, "{38F7A8E6-342B-11DA-8002-000EA6B57523}");
};

template <class T>
class FileHandlerBase : public ZUtils::Implement<T> {
public:
    ZUtils::Result getFileTypes(ZUtils::StringCollector** out) override
    {
        ZUtils::CStringCollector types;
        if (!types)
            return ZUtils::kFailure;
        for (const FileType& entry : mTypes) {
            const char* text = entry.type.c_str();
            types->add(1, &text);
        }
        *out = types.detach();
        return ZUtils::kSuccess;
    }
    const char* getFileTypeDescription(const char* type) override
    {
        const FileType* entry = find(type);
        return entry ? entry->description.c_str() : nullptr;
    }
    ZUtils::Result getFileTypeObject(const char* type, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        if (!type)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        const FileType* entry = find(type);
        if (!entry)
            return ZUtils::kFailure;
        *out = ZUtils::Ptr<ZUtils::Unknown>(entry->object).detach();
        return ZUtils::kSuccess;
    }
    bool hasFileTypeFlags(const char* type, uint32_t flags) override
    {
        const FileType* entry = find(type);
        return entry && (entry->flags & flags) == flags;
    }
    ZUtils::Result getClassIds(ZUtils::EnumUUID** out) override
    {
        *out = nullptr;
        return mClassIds ? mClassIds->clone(out) : ZUtils::kFailure;
    }

protected:
    void addFileType(const char* type, const char* description, uint32_t flags, ZUtils::Unknown* object)
    {
        mTypes.push_back(
            {type ? type : "", description ? description : "", flags, ZUtils::Ptr<ZUtils::Unknown>(object)});
    }

private:
    struct FileType {
        std::string type;
        std::string description;
        uint32_t flags;
        ZUtils::Ptr<ZUtils::Unknown> object;
    };
    const FileType* find(const char* type) const
    {
        if (!type)
            return nullptr;
        for (const FileType& entry : mTypes) {
            if (entry.type == type)
                return &entry;
        }
        return nullptr;
    }

    std::vector<FileType> mTypes;
    ZUtils::CUUIDCollector mClassIds;
};

} // namespace ZStudio
