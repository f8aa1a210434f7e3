#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;

// Whether the game draws on a graphics processor, as each system tells it. Each system has its own
// file (GraphicsDevicePosix.cpp, GraphicsDeviceWindows.cpp), chosen by the build; the web page has
// its own presenter and takes the POSIX file.
namespace vortan::platform {

// Whether a graphics processor may be there at all, asked before any renderer is made: on POSIX a
// graphics device node (/dev/dri, /dev/nvidia0), without which OpenGL can only be emulated; on
// Windows always, as only the renderer made can tell, except under Wine, whose adapter names are
// guesses.
bool GraphicsDeviceMayBePresent();

// What a renderer of SDL's draws on: the OpenGL driver behind an OpenGL renderer (e.g. "llvmpipe
// (LLVM 15.0.6, 256 bits)"); on Windows the Direct3D adapter (e.g. "Microsoft Basic Render
// Driver"); "" where it cannot say.
std::string RendererDevice(SDL_Renderer* renderer, std::string_view rendererName);

// Whether that device is the processor standing in for a graphics processor.
bool IsSoftwareRasterizer(std::string_view device);

// The OpenGL driver of the current OpenGL context; the systems' files share it.
std::string OpenGlDriver();

}  // namespace vortan::platform
