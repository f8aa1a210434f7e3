#include <gtest/gtest.h>

#include "platform/engine/DXDraw.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/Presenter.h"
#include "platform/sdl/Window.h"
#include "platform/system/GraphicsDevice.h"
#include "support/HeadlessVideo.h"

namespace vortan::platform {
namespace {

struct DeviceCase {
  const char* device;
  bool software;
};

// The names the systems give the processor standing in for a graphics processor, beside real ones.
TEST(GraphicsDevice, SoftwareRasterizersAreKnownByTheirNames) {
  for (const DeviceCase& c : {
           DeviceCase{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           DeviceCase{"softpipe", true},
           DeviceCase{"Mesa OffScreen / Software Rasterizer", true},
           DeviceCase{"Microsoft Basic Render Driver", true},
           DeviceCase{"Microsoft Basic Display Adapter", true},
           DeviceCase{"GDI Generic", true},
           DeviceCase{"Google SwiftShader", true},
           DeviceCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
           DeviceCase{"Intel(R) UHD Graphics 620", false},
           DeviceCase{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
           DeviceCase{"", false},
       }) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(IsSoftwareRasterizer(c.device), c.software);
  }
}

// SDL's own software renderer is the processor too, whatever device it names.
TEST(GraphicsDevice, SdlsSoftwareRendererCountsAsEmulated) {
  HeadlessVideo video;
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true}};
  const RendererPresenter renderer(window.Handle(), false);
  EXPECT_EQ(renderer.Name(), "software");
  EXPECT_TRUE(renderer.Emulated());
}

}  // namespace
}  // namespace vortan::platform
