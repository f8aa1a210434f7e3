/*
 * Gets the renderer name from the current OpenGL context, and recognises software renderers by
 * parts of a device name.
 */
#include "platform/system/GraphicsDevice.h"

#include <SDL.h>

namespace vortan::platform {

bool IsSoftwareRasterizer(std::string_view device) {
  // Matched anywhere in the name, case-sensitively: "llvmpipe (LLVM 15.0.6, 256 bits)" contains
  // "llvmpipe".
  for (std::string_view software :
       {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "Microsoft Basic Render Driver",
        "Microsoft Basic Display Adapter", "GDI Generic", "SwiftShader"})
    if (device.find(software) != std::string_view::npos) return true;
  return false;
}

std::string OpenGlDriver() {
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // A missing function or a null name ends as an empty string.
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace vortan::platform
