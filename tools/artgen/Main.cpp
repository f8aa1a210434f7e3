// The art generator: draws every picture and synthesises every sound that the game embeds,
// and writes them to a directory. Its output is the same, byte for byte, on every run.
//
//   vortan_artgen <asset-directory> [<contact-sheet.png> [<preview-directory>]]

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Art.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "Preview.h"
#include "data/PictureFacts.h"
#include "encoders/Encoders.h"

namespace artgen {
namespace {

using encoders::Bytes;
using vortan::data::FactsOf;
using vortan::data::kPictureFacts;
using vortan::data::PictureFacts;

// The icon in its sixteen colours, and the 4-bit bitmap that stores each pixel's palette index.
RgbImage IconImage() {
  const IndexedIcon icon = MakeIcon();
  RgbImage image(32, 32);
  for (std::size_t i = 0; i < icon.indices.size(); ++i)
    image.pixels[i] = icon.palette[icon.indices[i]];
  return image;
}
Bytes EncodeIcon(const RgbImage& image) {
  std::vector<std::uint8_t> indices;
  for (const Rgb& c : image.pixels)
    indices.push_back(static_cast<std::uint8_t>(
        std::find(kIconPalette.begin(), kIconPalette.end(), c) - kIconPalette.begin()));
  return encoders::EncodeBmpIndexed(image.width, image.height, 4, indices, kIconPalette);
}

Bytes EncodeBmp24(const RgbImage& image) {
  return encoders::EncodeBmp24(Stored(image));
}
// Opaque in the fourth byte, so readers that honour alpha see a solid picture.
Bytes EncodeBmp32(const RgbImage& image) {
  return encoders::EncodeBmp32(Stored(image), 255);
}

// The storeys keep their colours sharp; the splash is a photograph-like picture.
Bytes EncodeStoreyJpeg(const RgbImage& image) {
  return encoders::EncodeJpeg(Stored(image), 95, encoders::Chroma::Full);
}
Bytes EncodeSplashJpeg(const RgbImage& image) {
  return encoders::EncodeJpeg(Stored(image), 90, encoders::Chroma::Subsampled);
}

// Every picture file: who draws it and how it is stored. Its size, cells and key come from the
// game's picture table.
struct PictureMaker {
  const char* file;
  RgbImage (*make)();
  Bytes (*encode)(const RgbImage&);
};

const PictureMaker kPictureMakers[] = {
    {"biplan.bmp", MakeBiplane, EncodeBmp32},
    {"bgr.bmp", MakeSky, EncodeBmp24},
    {"pribori.bmp", [] { return MakePanel(MakeGround()); }, EncodeBmp24},
    {"bomba.bmp", MakeBomb, EncodeBmp24},
    {"expl.bmp", MakeSmokePuff, EncodeBmp24},
    {"boss.bmp", MakeOrangeStorey, EncodeBmp24},
    {"ground.bmp", MakeGround, EncodeBmp24},
    {"gboss.bmp", MakeYellowStorey, EncodeBmp24},
    {"airexpl.bmp", MakeFireCloud, EncodeBmp24},
    {"tree.bmp", MakeTree, EncodeBmp24},
    {"fuel.bmp", MakeFuelTank, EncodeBmp24},
    {"biplandown.bmp", MakeLandingBiplane, EncodeBmp24},
    {"bboss.bmp", MakeBrickStorey, EncodeBmp24},
    {"aboss.jpg", MakeStoneStorey, EncodeStoreyJpeg},
    {"wboss.jpg", MakeArchStorey, EncodeStoreyJpeg},
    {"splash.jpg", MakeSplash, EncodeSplashJpeg},
    {"menu.bmp", MakeMenu, EncodeBmp32},
    {"icon.bmp", IconImage, EncodeIcon},
};

// The web page's icons, named by its manifest: the icon's drawing in full colour at each size the
// page asks for. They sit with the assets so that the reproduction check covers them, but the game
// does not embed them.
struct PageIcon {
  const char* file;
  int size;
};

const PageIcon kPageIcons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}};

// The Windows executable's icon file, with every size Explorer and the taskbar ask for at any
// scaling: the game's own sixteen-colour icon at 32, the drawing in full colour at the others.
const int kWindowsIconSizes[] = {16, 24, 32, 48, 64, 256};

Bytes MakeWindowsIcon() {
  std::vector<RgbImage> images;
  for (int size : kWindowsIconSizes) images.push_back(size == 32 ? IconImage() : DrawIcon(size));
  std::vector<encoders::RgbPicture> pictures;
  for (const RgbImage& image : images) pictures.push_back(Stored(image));
  return encoders::EncodeIco(pictures);
}

// Every sound file, synthesised at the rate the sound list plays it.
struct SoundMaker {
  const char* file;
  Bytes (*make)();
};

const SoundMaker kSoundMakers[] = {
    {"biplansound.wav", [] { return encoders::EncodeWave16(MakeEngineLoop(), 48000); }},
    {"snd.wav",
     [] {
       return encoders::EncodeWave(MakeBlip(), {11025, 8, 1});
     }},
    {"bombsound.wav", [] { return encoders::EncodeWave16(MakeBombWhistle(), 44100); }},
    {"expl.wav", [] { return encoders::EncodeWave16(MakeExplosion(), 44100); }},
    {"load.wav", [] { return encoders::EncodeWave16(MakeLoading(), 44100); }},
    {"menumusic.wav", [] { return encoders::EncodeWave16(MakeMenuMusic(), 11025); }},
    {"biplanedown.wav", [] { return encoders::EncodeWave16(MakeTouchdown(), 44100); }},
    {"biplanexpl.wav", [] { return encoders::EncodeWave16(MakePlaneExplosion(), 44100); }},
};

bool Write(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Run(const std::string& directory, const std::string& sheetPath,
        const std::string& previewDirectory) {
  for (const PictureFacts& f : kPictureFacts)
    if (std::none_of(std::begin(kPictureMakers), std::end(kPictureMakers),
                     [&](const PictureMaker& m) { return std::string_view(m.file) == f.file; })) {
      std::fprintf(stderr, "artgen: nothing draws %s\n", f.file);
      return 1;
    }

  std::vector<Picture> pictures;
  for (const PictureMaker& m : kPictureMakers) {
    const PictureFacts& f = FactsOf(m.file);
    RgbImage image = m.make();
    if (image.width != f.width || image.height != f.height) {
      std::fprintf(stderr, "artgen: %s is drawn %d x %d, the picture table says %d x %d\n", m.file,
                   image.width, image.height, f.width, f.height);
      return 1;
    }
    const std::string path = directory + "/" + m.file;
    if (!Write(path, m.encode(image))) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      return 1;
    }
    const std::string_view file = m.file;
    pictures.push_back({std::string(file.substr(0, file.find('.'))), std::move(image),
                        vortan::data::CellWidthOf(f), vortan::data::CellHeightOf(f), f.transparent,
                        KeyOf(f.file)});
  }
  for (const PageIcon& icon : kPageIcons) {
    const std::string path = directory + "/" + icon.file;
    if (!WritePng(DrawIcon(icon.size), 1, path)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (const std::string path = directory + "/vortan.ico"; !Write(path, MakeWindowsIcon())) {
    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return 1;
  }
  for (const SoundMaker& m : kSoundMakers) {
    const std::string path = directory + "/" + m.file;
    if (!Write(path, m.make())) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!sheetPath.empty()) WriteContactSheet(pictures, sheetPath);
  if (!previewDirectory.empty()) WritePreviews(pictures, previewDirectory);
  return 0;
}

}  // namespace
}  // namespace artgen

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr,
                 "usage: %s <asset-directory> [<contact-sheet.png> [<preview-directory>]]\n",
                 argv[0]);
    return 2;
  }
  return artgen::Run(argv[1], argc >= 3 ? argv[2] : "", argc == 4 ? argv[3] : "");
}
