// The classes of the tool view modes, installed when the library is loaded and removed
// when it is unloaded (library "ztoolsmodes").
#include "CameraLoaderImpl.h"
#include "ContainerLoaderImpl.h"
#include "FileTypesModeImpl.h"
#include "NavigatorImpl.h"
#include "ViewerModeImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "ztoolsmodes";

template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Plain<CameraLoaderImpl> sCameraLoader(kCameraLoaderClass, "CCameraLoader", "", kLibrary);
const Plain<ContainerLoaderImpl> sContainerLoader(kContainerLoaderClass, "CContainerLoader", "", kLibrary);
const Plain<NavigatorImpl> sNavigator(kNavigatorClass, "CNavigator", "", kLibrary);
const Plain<FileTypesModeImpl> sFileTypesMode(kFileTypesModeClass, "ApplicationModeFiles",
                                              "Application mode listing supported mime-types", kLibrary);
const Plain<ViewerModeImpl> sViewerMode(kViewModeClass, "ZScene::ApplicationModeView", "ApplicationModeView", kLibrary);

} // namespace

} // namespace ZScene
