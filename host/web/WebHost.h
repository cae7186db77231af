// The browser host's parts, one file each: the WebGL context on the page's
// canvas (WebGLContext.cpp), the page's touch, mouse and key events
// (WebInput.cpp), the page's visibility (WebLifeCycle.cpp), the payment and
// exit dialogs (WebSdkHost.cpp), what the page may ask the game
// (WebInspect.cpp), the benchmark mode (WebBench.cpp) and the frame loop that
// drives the game through app/NativeEntry.h (WebMain.cpp). The engine's
// platform services are backends beside them, a file each: resource files
// (WebFiles.cpp), the store's medium (WebStore.cpp), pictures
// (WebImageDecode.cpp), sound (WebAudio.cpp) and system-font text
// (WebText.cpp), installed together by WebPlatform.cpp; inflating for the
// particle pictures is WebInflate.cpp.
#pragma once

namespace engine {
class AudioDevice;
class ImageDecoder;
class KeyValueStorage;
class ResourceFiles;
class TextRasteriser;
}  // namespace engine

namespace host::web {

/// The page's canvas, as the browser's event and context calls name it.
constexpr const char* kCanvas = "#game";

// [SECTION] WebGLContext.cpp
/// Makes a WebGL 1 context on the canvas current; false without WebGL.
bool createGLContext();
/// Sizes the canvas's drawing buffer to its size on the page times the
/// device pixel ratio; true when that changed the size.
bool fitCanvasToPage(int& widthPx, int& heightPx);
/// The drawing buffer's size in pixels over the canvas's size in CSS pixels.
void canvasScale(float& x, float& y);
/// True while the context is lost (no frames are drawn then).
bool isContextLost();
/// Called once the browser gives the context back, with every GL object gone.
void onContextRestored(void (*restored)());

// [SECTION] WebInput.cpp
/// Touches (each finger its own id), the mouse, Escape and the browser's back.
void installInput();

// [SECTION] WebLifeCycle.cpp
/// A hidden page is the game in the background, shown again the foreground.
void installLifeCycle();
/// True while the page is hidden.
bool isPageHidden();

// [SECTION] WebSdkHost.cpp
/// Installs the page's payment and exit dialogs as the game's host.
void installSdkHost();
/// Hands the answers the player gave since the last frame to the game.
void deliverSdkAnswers();

// [SECTION] WebBench.cpp
/// In benchmark mode, tops the busy sea up before the frame.
void beforeBenchFrame();

// [SECTION] the platform's services
/// The backends, one file each (named in the comment at the top).
engine::ResourceFiles& resourceFiles();
engine::KeyValueStorage& storage();
engine::ImageDecoder& imageDecoder();
engine::AudioDevice& audioDevice();
engine::TextRasteriser& textRasteriser();
/// Installs them all (WebPlatform.cpp); before anything reads a file.
void installPlatform();

}  // namespace host::web
