#pragma once

#include <cstdint>

#include "platform/engine/SpriteEngine.h"

namespace vortan::game {

using platform::TImageSprite;
using platform::TSprite;
using platform::TSpriteEngine;

// The ground strip: bursts the bombs that reach it.
class Ground : public TImageSprite {
 public:
  explicit Ground(TSpriteEngine& engine);
  void Advance(std::uint32_t elapsed) override;
  void HandleHit(TSprite& other) override;
};

// One storey of a target building; after a hit, its air explosion.
class TBoSS : public TImageSprite {
 public:
  explicit TBoSS(TSpriteEngine& engine);
  void Advance(std::uint32_t elapsed) override;
};

// A bomb; after touching the ground, its small burst sinking behind the strip.
class TPlayerFa : public TImageSprite {
 public:
  explicit TPlayerFa(TSpriteEngine& engine);
  void Advance(std::uint32_t elapsed) override;
  void HandleHit(TSprite& other) override;
};

// The explosion transitions: each turns an existing sprite into an explosion in place.
void BombBurst(TImageSprite& bomb);
void BossBlast(TImageSprite& target);
void PlaneCrash(TImageSprite& target);

}  // namespace vortan::game
