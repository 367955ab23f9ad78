/*
 * Maps MIME types and file extensions to viewer plug-in classes, and opens media in windows made
 * with those plug-ins. Opening goes from an entry to its media object, by that object's MIME type
 * to a plug-in created from the registered class, and through a PluginViewer to a window. The
 * PluginViewer gives the window to the viewer registry, which tracks it so that closeAll can
 * delete it. A viewer class has to be registered before media of its type can be opened.
 */
#include "MediaRegistriesImpl.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include <QTextEdit>

#include "MediaViewerWindow.h"
#include "ScriptHighlighter.h"
#include "zio/Media.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScripts.h"

namespace ZStudioHost {

namespace {

std::string lowerCase(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Opens media with the viewer plug-in of one MIME type, in a window the host's viewer
// registry keeps.
class PluginViewer final : public ZUtils::Implement<ZStudio::MediaViewer> {
public:
    explicit PluginViewer(ZStudio::MediaViewerPlugin* plugin) : mPlugin(plugin) {}

    ZUtils::Result run(int32_t, ZUtils::Unknown* media) override
    {
        ZUtils::Ptr<ZIO::MediaObject> shown;
        if (!media || ZUtils::failed(shown.query(media)))
            return ZUtils::kFailure;
        ZUtils::Ptr<ZStudio::MediaViewerRegistry> registry(ZStudio::kMediaViewerRegistryClass);
        // keep() belongs to the host's class and not to the interface, hence the cast. It comes
        // before the window is opened, so no window is made that nothing would track.
        auto* windows = dynamic_cast<MediaViewerRegistryImpl*>(registry.get());
        MediaViewerWindow* window = windows ? MediaViewerWindow::open(mPlugin.get(), shown.get()) : nullptr;
        if (!window)
            return ZUtils::kFailure;
        windows->keep(window);
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStudio::MediaViewerPlugin> mPlugin;
};

} // namespace

// Registering a MIME type again replaces its entry in place, so it keeps its rank in the list. The
// type is compared with case, the extensions are not: "TXT Log" is held as "txt" and "log". Null
// extensions give a viewer that getMimeType never finds.
ZUtils::Result MediaHandlerRegistryImpl::registerViewer(const char* mimeType, const char* extensions,
                                                        const ZUtils::UUID& pluginClass)
{
    if (!mimeType || !*mimeType)
        return ZUtils::kInvalidData;
    Viewer viewer{mimeType, {}, pluginClass};
    std::istringstream words(extensions ? extensions : "");
    for (std::string extension; words >> extension;)
        viewer.extensions.push_back(lowerCase(extension));
    auto same = std::find_if(mViewers.begin(), mViewers.end(),
                             [&](const Viewer& held) { return held.mimeType == viewer.mimeType; });
    if (same != mViewers.end())
        *same = std::move(viewer);
    else
        mViewers.push_back(std::move(viewer));
    return ZUtils::kSuccess;
}

ZUtils::Result MediaHandlerRegistryImpl::getViewerPlugin(const char* mimeType, ZStudio::MediaViewerPlugin** out)
{
    *out = nullptr;
    // A null type is tested inside the search, so it matches no viewer and ends in the same
    // failure as an unknown one.
    auto found = std::find_if(mViewers.begin(), mViewers.end(),
                              [&](const Viewer& held) { return mimeType && held.mimeType == mimeType; });
    // The plug-in is created from its class on this call; detach then passes the reference to the
    // caller, who has to release it.
    ZUtils::Ptr<ZStudio::MediaViewerPlugin> plugin;
    if (found == mViewers.end() || ZUtils::failed(plugin.create(found->pluginClass)) || !plugin)
        return ZUtils::kFailure;
    *out = plugin.detach();
    return ZUtils::kSuccess;
}

// The first registered viewer that lists the extension wins. The text is compared whole, so ".txt"
// does not match a viewer registered with "txt". The result points into the held viewer, so copy
// it before anything is registered again.
const char* MediaHandlerRegistryImpl::getMimeType(const char* extension)
{
    if (!extension)
        return nullptr;
    const std::string wanted = lowerCase(extension);
    for (const Viewer& viewer : mViewers) {
        if (std::find(viewer.extensions.begin(), viewer.extensions.end(), wanted) != viewer.extensions.end())
            return viewer.mimeType.c_str();
    }
    return nullptr;
}

ZUtils::Result MediaHandlerRegistryImpl::findEntry(ZIO::MediaObject* media, ZStudio::Entry** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStudio::EntryManager> entries(ZStudio::kEntryManagerClass);
    if (!media || !entries)
        return ZUtils::kFailure;
    return entries->findEntry(media, out);
}

MediaViewerRegistryImpl::~MediaViewerRegistryImpl()
{
    closeAll();
}

void MediaViewerRegistryImpl::closeAll()
{
    // The list is emptied before the first delete, so code that runs while a window is destroyed
    // finds no half-deleted entries in mWindows. A window already gone reads as null through its
    // QPointer, and deleting null does nothing.
    std::vector<QPointer<MediaViewerWindow>> windows;
    windows.swap(mWindows);
    for (QPointer<MediaViewerWindow>& window : windows)
        delete window.data();
}

ZUtils::Result MediaViewerRegistryImpl::getViewer(const char* mimeType, ZStudio::MediaViewer** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStudio::MediaHandlerRegistry> media(ZStudio::kMediaHandlerRegistryClass);
    ZUtils::Ptr<ZStudio::MediaViewerPlugin> plugin;
    if (!media || ZUtils::failed(media->getViewerPlugin(mimeType, plugin.put())))
        return ZUtils::kFailure;
    *out = ZUtils::make<PluginViewer>(plugin.get()).detach();
    return ZUtils::kSuccess;
}

// Fails without opening anything when the entry is null, holds no media object, or its MIME type
// has no viewer plug-in.
ZUtils::Result MediaViewerRegistryImpl::openViewer(ZStudio::Entry* entry, int32_t action)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZStudio::MediaViewer> viewer;
    if (!entry || ZUtils::failed(entry->getObject(ZIO::MediaObject::kIID, media.putVoid())) || !media ||
        ZUtils::failed(getViewer(media->mimeType(), viewer.put())))
        return ZUtils::kFailure;
    return viewer->run(action, media.get());
}

QSyntaxHighlighter* MediaViewerRegistryImpl::createHighlighter(const char* mimeType, QTextEdit* edit)
{
    // The whole type has to match, with case; a type with a parameter such as "; charset=utf-8"
    // behind it gets no highlighter.
    if (!edit || !mimeType || std::string(mimeType) != ZStudio::kScriptMimeType)
        return nullptr;
    return new ScriptHighlighter(edit->document());
}

void MediaViewerRegistryImpl::keep(MediaViewerWindow* window)
{
    // Windows closed meanwhile are gone from the list.
    std::erase_if(mWindows, [](const QPointer<MediaViewerWindow>& held) { return held.isNull(); });
    // Held weakly: a window destroyed elsewhere leaves a null pointer here, which the next keep()
    // drops.
    mWindows.emplace_back(window);
}

} // namespace ZStudioHost
