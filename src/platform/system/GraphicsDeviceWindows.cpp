#include <SDL.h>
#include <d3d11.h>
#include <d3d9.h>
#include <dxgi.h>

#include <string>

#include "platform/system/GraphicsDevice.h"

namespace vortan::platform {

namespace {

std::string Narrow(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

// The adapter of a Direct3D 11 device, through the DXGI device it also is.
std::string Direct3D11Adapter(ID3D11Device* device) {
  std::string name;
  IDXGIDevice* dxgi = nullptr;
  if (device &&
      SUCCEEDED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi)))) {
    IDXGIAdapter* adapter = nullptr;
    DXGI_ADAPTER_DESC description{};
    if (SUCCEEDED(dxgi->GetAdapter(&adapter)) && SUCCEEDED(adapter->GetDesc(&description)))
      name = Narrow(description.Description);
    if (adapter) adapter->Release();
    dxgi->Release();
  }
  if (device) device->Release();
  return name;
}

std::string Direct3D9Adapter(IDirect3DDevice9* device) {
  std::string name;
  IDirect3D9* direct3d = nullptr;
  D3DDEVICE_CREATION_PARAMETERS created{};
  D3DADAPTER_IDENTIFIER9 identifier{};
  if (device && SUCCEEDED(device->GetDirect3D(&direct3d)) &&
      SUCCEEDED(device->GetCreationParameters(&created)) &&
      SUCCEEDED(direct3d->GetAdapterIdentifier(created.AdapterOrdinal, 0, &identifier)))
    name = identifier.Description;
  if (direct3d) direct3d->Release();
  if (device) device->Release();
  return name;
}

}  // namespace

// Direct3D needs no device node, and WARP (the "Microsoft Basic Render Driver") is a Direct3D
// device too: only the renderer made tells. Except under Wine, whose Direct3D adapter is named by a
// guess from the host's OpenGL (an emulated llvmpipe shows as "NVIDIA GeForce GTX 470"), so the
// name tells nothing there: the processor's paths, as the game always took under Wine.
bool GraphicsDeviceMayBePresent() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return !(ntdll && GetProcAddress(ntdll, "wine_get_version"));
}

std::string RendererDevice(SDL_Renderer* renderer, std::string_view rendererName) {
  if (rendererName == "direct3d11") return Direct3D11Adapter(SDL_RenderGetD3D11Device(renderer));
  if (rendererName == "direct3d") return Direct3D9Adapter(SDL_RenderGetD3D9Device(renderer));
  return rendererName.starts_with("opengl") ? OpenGlDriver() : "";
}

}  // namespace vortan::platform
