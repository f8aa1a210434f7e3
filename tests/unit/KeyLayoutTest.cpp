#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/KeyTable.h"
#include "platform/engine/DXInput.h"
#include "platform/sdl/SdlKeySource.h"
#include "platform/sdl/VirtualKeys.h"
#include "support/Fakes.h"

namespace vortan::platform {
namespace {

using S = InputState;

// A keyboard layout as the player's system would report it: what each letter key of a US
// keyboard prints instead (in the order of the keys A to Z), and what the punctuation keys that
// carry letters print.
struct Layout {
  const char* name;
  std::u32string letters;
  std::vector<std::pair<int, char32_t>> punctuationKeys;

  int KeyAt(int scancode) const {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
      return static_cast<int>(letters[static_cast<std::size_t>(scancode - SDL_SCANCODE_A)]);
    for (const auto& [sc, character] : punctuationKeys)
      if (sc == scancode) return static_cast<int>(character);
    if (scancode == SDL_SCANCODE_LEFT) return 0x4000'0050;  // SDL's own codes for other keys
    return 0;
  }
  // The scancode of the key that shows the letter. Keyboards of scripts other than Latin show
  // the Latin letters where a US keyboard has them.
  int KeyLabelled(char32_t letter) const {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
      if (KeyAt(sc) == static_cast<int>(letter)) return sc;
    return SDL_SCANCODE_A + static_cast<int>(letter - U'a');
  }
  KeyLayout Lookup() const {
    return [this](int scancode) { return KeyAt(scancode); };
  }
};

const Layout kQwerty{"QWERTY", U"abcdefghijklmnopqrstuvwxyz", {{SDL_SCANCODE_SEMICOLON, U';'}}};
const Layout kDvorak{"Dvorak",
                     U"axje.uidchtnmbrl'poygk,qf;",
                     {{SDL_SCANCODE_SEMICOLON, U's'}, {SDL_SCANCODE_SLASH, U'z'}}};
const Layout kColemak{"Colemak", U"abcsftdhuneimky;qprglvwxjz", {{SDL_SCANCODE_SEMICOLON, U'o'}}};
const Layout kAzerty{"AZERTY", U"qbcdefghijkl,noparstuvzxyw", {{SDL_SCANCODE_SEMICOLON, U'm'}}};
// Letters without a key code of their own: every key stays where a US keyboard has it.
const Layout kRussian{"Russian", U"фисвуапршолдьтщзйкыегмцчня", {{SDL_SCANCODE_SEMICOLON, U'ж'}}};

// Scancodes held on a keyboard with the given layout, read as the game window reads them.
struct LayoutKeys : KeySource {
  const Layout& layout;
  std::array<std::uint8_t, SDL_NUM_SCANCODES> held{};
  explicit LayoutKeys(const Layout& l) : layout(l) {}
  bool HasFocus() override { return true; }
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override {
    MarkHeldKeys(held, table, layout.Lookup());
    return true;
  }
};

class KeyLayouts : public ::testing::TestWithParam<const Layout*> {
 protected:
  TInputStates StatesFor(int scancode) {
    LayoutKeys keys(*GetParam());
    FakeJoystick stick;
    TDXInput input(keys, stick, data::KeyAssigns());
    if (scancode >= 0) keys.held[static_cast<std::size_t>(scancode)] = 1;
    input.UpdateStates();
    return input.InputStates;
  }
  static TInputStates Only(InputState s) {
    TInputStates set;
    set.Include(s);
    return set;
  }
};

TEST_P(KeyLayouts, TheFlyingLettersAreTheKeysThatShowThem) {
  const Layout& layout = *GetParam();
  const struct {
    char32_t letter;
    InputState state;
  } letters[] = {{U'h', S::Left},  {U'j', S::Down},    {U'k', S::Up},
                 {U'l', S::Right}, {U'z', S::Button1}, {U'x', S::Button2}};
  for (const auto& c : letters) {
    EXPECT_EQ(StatesFor(layout.KeyLabelled(c.letter)), Only(c.state))
        << layout.name << ": the key labelled " << static_cast<char>(c.letter);
  }
}

TEST_P(KeyLayouts, TheArrowsAndTheNumericPadStayWhereTheyAre) {
  const Layout& layout = *GetParam();
  const struct {
    int scancode;
    InputState state;
  } keys[] = {{SDL_SCANCODE_LEFT, S::Left},     {SDL_SCANCODE_DOWN, S::Down},
              {SDL_SCANCODE_KP_4, S::Left},     {SDL_SCANCODE_KP_2, S::Down},
              {SDL_SCANCODE_SPACE, S::Button1}, {SDL_SCANCODE_RETURN, S::Button2}};
  for (const auto& c : keys)
    EXPECT_EQ(StatesFor(c.scancode), Only(c.state)) << layout.name << ": scancode " << c.scancode;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyLayouts,
                         ::testing::Values(&kQwerty, &kDvorak, &kColemak, &kAzerty, &kRussian),
                         [](const auto& layout) { return std::string(layout.param->name); });

TEST(KeyLayout, AKeyThatShowsAnotherCharacterGivesThatCharactersCode) {
  const struct {
    const Layout* layout;
    int scancode;
    int vk;
  } cases[] = {
      {&kDvorak, SDL_SCANCODE_H, 'D'},  // where a US keyboard has H, Dvorak has D
      {&kDvorak, SDL_SCANCODE_SEMICOLON, 'S'},
      {&kDvorak, SDL_SCANCODE_Q, 0xDE},  // the apostrophe, not a second Q beside the real one
      {&kDvorak, SDL_SCANCODE_E, 0xBE},
      {&kColemak, SDL_SCANCODE_J, 'N'},
      {&kColemak, SDL_SCANCODE_P, 0xBA},
      {&kAzerty, SDL_SCANCODE_A, 'Q'},
      {&kAzerty, SDL_SCANCODE_M, 0xBC},
      {&kRussian, SDL_SCANCODE_H, 'H'},
      {&kRussian, SDL_SCANCODE_SEMICOLON, 0xBA},
      // Keys outside the character block ignore the layout.
      {&kDvorak, SDL_SCANCODE_LEFT, 0x25},
      {&kDvorak, SDL_SCANCODE_1, '1'},
      {&kAzerty, SDL_SCANCODE_KP_2, 0x62},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode, c.layout->Lookup()), c.vk)
        << c.layout->name << ": scancode " << c.scancode;
  EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_H, nullptr), 'H') << "no layout: by place";
}

}  // namespace
}  // namespace vortan::platform
