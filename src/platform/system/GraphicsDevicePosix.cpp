/*
 * Judges by device nodes whether a graphics processor may be there, and names the device through
 * OpenGL.
 */
#include <filesystem>

#include "platform/system/GraphicsDevice.h"

namespace vortan::platform {

bool GraphicsDeviceMayBePresent() {
  std::error_code ignored;
  for (const char* node : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(node, ignored)) return true;
  return false;
}

std::string RendererDevice(SDL_Renderer*, std::string_view rendererName) {
  // "opengles2" passes this test too.
  return rendererName.starts_with("opengl") ? OpenGlDriver() : "";
}

}  // namespace vortan::platform
