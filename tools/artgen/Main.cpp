// The art generator: draws every picture and synthesises every sound that the game embeds,
// and writes them to a directory. Its output is the same, byte for byte, on every run.
//
//   vortan_artgen <asset-directory> [<contact-sheet.png> [<preview-directory>]]

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Art.h"
#include "ContactSheet.h"
#include "Encoders.h"
#include "Preview.h"

namespace artgen {
namespace {

struct AssetFile {
  std::string name;
  Bytes bytes;
};

bool Write(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Run(const std::string& directory, const std::string& sheetPath,
        const std::string& previewDirectory) {
  std::vector<AssetFile> files;
  std::vector<Picture> pictures;
  auto picture = [&](const std::string& name, const std::string& file, RgbImage image,
                     int cellWidth, Bytes bytes) {
    files.push_back({file, std::move(bytes)});
    pictures.push_back({name, std::move(image), cellWidth, 0});
    pictures.back().cellHeight = pictures.back().image.height;
  };
  auto bmp24 = [&](const std::string& name, RgbImage image, int cellWidth = 0) {
    Bytes bytes = EncodeBmp24(image);
    picture(name, name + ".bmp", std::move(image), cellWidth ? cellWidth : 0, std::move(bytes));
  };

  {
    RgbImage biplane = MakeBiplane();
    Bytes bytes = EncodeBmp32(biplane);
    picture("biplan", "biplan.bmp", std::move(biplane), 108, std::move(bytes));
  }
  bmp24("bgr", MakeSky());
  const RgbImage ground = MakeGround();
  bmp24("pribori", MakePanel(ground));
  bmp24("bomba", MakeBomb(), 30);
  bmp24("expl", MakeSmokePuff(), 16);
  bmp24("boss", MakeOrangeStorey());
  bmp24("ground", ground);
  bmp24("gboss", MakeYellowStorey());
  bmp24("airexpl", MakeFireCloud(), 62);
  bmp24("tree", MakeTree());
  bmp24("fuel", MakeFuelTank());
  bmp24("biplandown", MakeLandingBiplane());
  bmp24("bboss", MakeBrickStorey());
  {
    RgbImage stone = MakeStoneStorey();
    Bytes bytes = EncodeJpeg(stone, 95, true);
    picture("aboss", "aboss.jpg", std::move(stone), 0, std::move(bytes));
    RgbImage arches = MakeArchStorey();
    bytes = EncodeJpeg(arches, 95, true);
    picture("wboss", "wboss.jpg", std::move(arches), 0, std::move(bytes));
    RgbImage splash = MakeSplash();
    bytes = EncodeJpeg(splash, 90, false);
    picture("splash", "splash.jpg", std::move(splash), 0, std::move(bytes));
    RgbImage menu = MakeMenu();
    bytes = EncodeBmp32(menu);
    picture("menu", "menu.bmp", std::move(menu), 0, std::move(bytes));
    const IndexedIcon icon = MakeIcon();
    RgbImage iconImage(32, 32);
    for (std::size_t i = 0; i < icon.indices.size(); ++i)
      iconImage.pixels[i] = icon.palette[icon.indices[i]];
    picture("icon", "icon.bmp", std::move(iconImage), 0,
            EncodeBmp4(32, 32, icon.indices, icon.palette));
  }
  for (Picture& p : pictures)
    if (p.cellWidth == 0) p.cellWidth = p.image.width;

  files.push_back({"biplansound.wav", EncodeWave16(MakeEngineLoop(), 48000)});
  files.push_back({"snd.wav", EncodeWave8(MakeBlip(), 11025)});
  files.push_back({"bombsound.wav", EncodeWave16(MakeBombWhistle(), 44100)});
  files.push_back({"expl.wav", EncodeWave16(MakeExplosion(), 44100)});
  files.push_back({"load.wav", EncodeWave16(MakeLoading(), 44100)});
  files.push_back({"menumusic.wav", EncodeWave16(MakeMenuMusic(), 11025)});
  files.push_back({"biplanedown.wav", EncodeWave16(MakeTouchdown(), 44100)});
  files.push_back({"biplanexpl.wav", EncodeWave16(MakePlaneExplosion(), 44100)});

  for (const AssetFile& f : files) {
    const std::string path = directory + "/" + f.name;
    if (!Write(path, f.bytes)) {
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
