/*
 * Lets the host open and import media files by handing them to the media handler, and offers a
 * file type for each extension that handler reports. Opening is an import without targets, and
 * export is refused as not implemented. The media handler is obtained at each use and not kept.
 */
#include "zsscene/MediaFileHandler.h"

#include <QString>

#include "zsframework/FileHandlers.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/ClipEditor.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

class MediaFileHandlerImpl final : public FileHandlerBase<MediaFileHandler> {
public:
    // One file type per extension the media handler imports, in its order.
    MediaFileHandlerImpl()
    {
        ZUtils::Ptr<MediaHandler> media(kMediaHandlerClass);
        ZUtils::Ptr<ZUtils::StringCollector> extensions;
        ZUtils::Ptr<ZUtils::StringCollector> types;
        // Only the extensions are used below; without the media handler or its list, no file type
        // is added.
        if (!media || ZUtils::failed(media->getImportTypes(extensions.put(), types.put())) || !extensions)
            return;
        ZUtils::forEachItem(extensions.get(), [&](const char* extension) {
            // The extension "abc" gives "ABC file". The byte array is a named local, so the
            // pointer from constData() stays valid through the addFileType call.
            const QByteArray description = QString("%1 file").arg(QString(extension).toUpper()).toUtf8();
            addFileType(extension, description.constData(), 6, nullptr);
        });
    }

    ZUtils::Result exportFile(const char*, ZUtils::Unknown*) override
    {
        return ZUtils::raiseError(ZUtils::kNotImplemented);
    }
    ZUtils::Result openFile(const char* file, uint32_t options) override
    {
        return importFile(file, nullptr, nullptr, options, nullptr);
    }
    // What the import gives is not passed on.
    ZUtils::Result importFile(const char* file, ZUtils::Unknown*, ZUtils::Unknown*, uint32_t, ZUtils::Unknown*) override
    {
        ZUtils::Ptr<MediaHandler> media(kMediaHandlerClass);
        if (!media)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZUtils::UnknownCollector> objects;
        ZUtils::Ptr<ZUtils::StringCollector> names;
        media->importClips(file, nullptr, nullptr, 0, objects.put(), names.put());
        return ZUtils::kSuccess;
    }
};

const PluginSingleton<MediaFileHandlerImpl> sMediaFileHandler(kMediaFileHandlerClass, "ZStudio::CMediaFileHandler",
                                                              "MediaFileHandler", "zsscene");

} // namespace

} // namespace ZStudio
