/*
 * Builds the sound list's items afresh on each call. The form's PlaySound and StopSound look
 * sounds up by these names, so a name changed here must change at their calls too.
 */
#include "data/Sounds.h"

#include "data/Assets.h"

namespace vortan::data {

std::vector<platform::WaveDef> WaveItems() {
  // No item limits how many copies of it sound together.
  return {
      {"biplansound", true, 0, Embedded(Asset::BiplansoundWav)},
      {"snd", false, 0, Embedded(Asset::SndWav)},
      {"bombsound", false, 0, Embedded(Asset::BombsoundWav)},
      {"expl", false, 0, Embedded(Asset::ExplWav)},
      {"load", false, 0, Embedded(Asset::LoadWav)},
      {"menumusic", true, 0, Embedded(Asset::MenumusicWav)},
      {"biplanedown", false, 0, Embedded(Asset::BiplanedownWav)},
      {"biplanexpl", false, 0, Embedded(Asset::BiplanexplWav)},
  };
}

}  // namespace vortan::data
