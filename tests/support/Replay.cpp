/*
 * Plays a recorded run through the headless game and turns what it shows after each tick into a
 * flat map of texts, which is either written out as changes or compared with changes written
 * earlier. Record and Check both go through Player::Run, which applies a tick's events, steps the
 * game, takes a snapshot and hands it to a callback. There DeltaWriter stores the changes, or Diff
 * sets the snapshot against the map that DeltaReader rebuilds. Snapshots carry state from one to
 * the next (sounds heard, menu hash, sprite numbers), so they must be taken once per tick and in
 * order.
 */
#include "support/Replay.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "data/ScreenPictures.h"
#include "game/ReplayFeed.h"
#include "platform/decoders/PictureDecoder.h"
#include "screens/MenuOverlay.h"
#include "screens/PadCommands.h"

namespace vortan::replay {

namespace {

// A fast hash of a picture's pixels, as a replay hashes the back buffer on every tick: four
// independent lanes of two pixels each, mixed at the end.
std::string HashPixels(const platform::Pixmap& p) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  std::uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                           0x082EFA98EC4E6C89ull};
  const std::size_t n = p.pixels.size();
  const std::uint32_t* px = p.pixels.data();
  std::size_t i = 0;
  // Each round takes eight pixels, two to a lane. With 20 pixels it runs twice and leaves i at 16,
  // and the last four go one by one into h below.
  for (; i + 8 <= n; i += 8)
    for (int l = 0; l < 4; ++l) {
      // The pixels are widened before the shift, as a 32-bit value cannot be shifted by 32.
      const std::uint64_t w = std::uint64_t{px[i + 2 * l]} | std::uint64_t{px[i + 2 * l + 1]} << 32;
      lane[l] = std::rotl(lane[l] ^ w, 29) * kMul;
    }
  // Seeding with the size makes pictures with equal pixels but another shape, say 2 x 8 and 4 x 4,
  // start from different values.
  std::uint64_t h =
      static_cast<std::uint64_t>(p.width) << 32 | static_cast<std::uint64_t>(p.height);
  for (; i < n; ++i) h = std::rotl(h ^ px[i], 29) * kMul;
  for (std::uint64_t l : lane) {
    h = (h ^ l) * kMul;
    // A multiplication carries differences upwards only; the shift brings them back down to the
    // low bits, which are the ones printed.
    h ^= h >> 31;
  }
  h ^= h >> 32;
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(h & 0xFFFFFFFFu));
  return buf;
}

// Positions are whole pixels as a rule, written as integers; any other value as the shortest
// text that reads back the same. The same on every build: the page's C++ library has no
// to_chars for doubles.
std::string Number(double v) {
  // The bound keeps the conversion within the range of long long; infinities and huge values fall
  // through to the text form.
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  // Seventeen significant digits bring any finite double back exactly, so the loop ends on a
  // usable text. 12.75 fails as 1e+01, 13 and 12.8, and stops at 12.75.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::string Flag(bool b) {
  return b ? "1" : "0";
}

int ToInt(const std::string& s, int line) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be the number: "12x" stops early at the x and is refused, as are an empty
  // text and a value too large for int.
  if (ec != std::errc{} || end != s.data() + s.size())
    throw std::runtime_error("replay line " + std::to_string(line) + ": '" + s +
                             "' is not a number");
  return v;
}

// Sprite fields look like "3.x"; the digest's other keys start with a letter, so the first
// character decides.
bool IsSpriteKey(const std::string& key) {
  return !key.empty() && key[0] >= '0' && key[0] <= '9';
}
// The dot stays in the prefix, so that "1." does not also match the fields of sprite 12.
std::string SpritePrefix(const std::string& key) {
  return key.substr(0, key.find('.') + 1);
}

}  // namespace

// A space becomes '_', while a real '_' or backslash gets a backslash in front: "a_b c" is written
// a\_b_c. An empty value becomes \e, which cannot be mixed up with a real backslash and e, since
// those are written with two backslashes.
std::string Escape(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == ' ')
      out += '_';
    else if (c == '_' || c == '\\')
      out += {'\\', c};
    else
      out += c;
  }
  return out.empty() ? "\\e" : out;
}

std::string Unescape(const std::string& value) {
  // This has to come before the loop, which would read the mark for an empty value as the letter
  // e.
  if (value == "\\e") return {};
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size())
      out += value[++i];
    else if (value[i] == '_')
      out += ' ';
    else
      out += value[i];
  }
  return out;
}

Player::Player(std::span<const std::uint8_t> keyAssigns, platform::KeySource* keys,
               platform::Clock* clock, platform::JoystickSource* joystick)
    : h_(GameHarness::Devices{
          .joystick = joystick, .keys = keys, .clock = clock, .keyAssigns = keyAssigns}),
      menu_(std::make_unique<screens::MenuOverlay>(h_.Form(), platform::DecodeBmp(data::MenuBmp()),
                                                   h_.font, nullptr)) {
  // The handler holds this player's address, which stays valid because a Player cannot be copied.
  menu_->OnChange = [this] { menuChanged_ = true; };
}

// Defined here, where MenuOverlay is a complete type; the header only declares it, and the
// unique_ptr must be able to delete it.
Player::~Player() = default;

void Player::Apply(const Event& e) {
  // Events that belong to the joystick reading end here and also mark the harness's joystick as
  // attached; the rest go on to the switch.
  if (ApplyToReading(e, h_.joystick.reading)) {
    h_.joystick.attached = true;
    return;
  }
  switch (e.verb) {
    case Verb::Down:
      h_.Hold(e.a);
      break;
    case Verb::Up:
      h_.Release(e.a);
      break;
    case Verb::Key:
      h_.Key(e.a);
      break;
    case Verb::Move:
      menu_->MouseMove(e.a, e.b);
      break;
    case Verb::Click:
      menu_->MouseDown(e.a, e.b);
      break;
    case Verb::Pad:
      screens::PadButtonDown(h_.Form(), *menu_, static_cast<platform::PadButton>(e.a));
      break;
    case Verb::Stall:
      stall_ = static_cast<std::uint32_t>(e.a);
      break;
    default:
      break;
  }
}

int Player::Step() {
  // A stall replaces the length of one tick but still uses up its place in the pattern: after a
  // stall on tick 2, tick 3 takes the third entry as usual.
  const std::uint32_t ms = stall_ ? stall_ : kReplayTickPattern[tick_ % 3];
  stall_ = 0;
  ++tick_;
  const int before = h_.screen.presented;
  h_.Tick(ms);
  presentedThisTick_ = h_.screen.presented != before;
  return tick_;
}

Digest Player::Snapshot() {
  Digest d;
  auto& form = h_.Form();
  d["frame"] = HashPixels(form.DXDraw1.Surface());
  d["shown"] = Flag(presentedThisTick_);
  d["timer"] = Flag(form.DXTimer1.Enabled());
  d["menu"] = form.Image321.Visible() ? "shown" : "hidden";
  d["menu.tint"] = menu_->Shape1.PenMode() == platform::TPenMode::pmMask ? "start" : "exit";
  // The menu picture is hashed again only after a change; otherwise the kept hash stands. The flag
  // starts out true, so the first snapshot has a hash too.
  if (menuChanged_) {
    menuHash_ = HashPixels(menu_->Picture());
    menuChanged_ = false;
  }
  d["menu.picture"] = menuHash_;
  d["terminated"] = Flag(h_.terminated);

  const auto& gs = game::GameState;
  d["gs.mission"] = std::to_string(gs.MissionNumber);
  d["gs.all"] = Flag(gs.AllMissionsCompleted);
  d["gs.next"] = Flag(gs.NextMissionAllowed);
  d["gs.ingame"] = Flag(gs.InGame);
  d["gs.clearing"] = Flag(gs.ClearingScene);
  d["gs.landed"] = Flag(gs.Landed);
  d["gs.landsound"] = Flag(gs.LandingSoundPlayed);
  d["gs.turn"] = Flag(gs.TurnPending);
  d["gs.counter"] = Flag(gs.BombCounterVisible);
  d["gs.bombs"] = std::to_string(gs.BombsReleased);
  d["gs.alt"] = std::to_string(gs.StartAltitude);

  std::string hud;
  for (const auto& t : form.DXDraw1.LastTexts()) {
    if (!hud.empty()) hud += '|';
    hud += std::to_string(t.x) + ',' + std::to_string(t.y) + ':' + t.text;
  }
  // Without texts the field is left out altogether, which the delta file shows as "-hud" when they
  // disappear. Sounds below work the same way.
  if (!hud.empty()) d["hud"] = hud;

  std::string sounds;
  for (const auto& call : h_.SoundCallsSince(soundCallsSeen_))
    sounds += (sounds.empty() ? "" : ",") + call;
  // Moving the mark uses the calls up: a second snapshot in the same tick would report no sound.
  soundCallsSeen_ = h_.sound.calls.size();
  if (!sounds.empty()) d["sound"] = sounds;

  // Sprites keep the number they got when first seen. The engine's list is in creation order and
  // only grows at its end, so a walk over the previous list tells old sprites from new ones.
  std::vector<const void*> now;
  std::map<const void*, int> ids;
  // The search goes on from j, the place after the last match. With A B C numbered 1 2 3 before
  // and A C D now, A leaves j at 1, C is found at 2 and leaves it at 3, and D finds nothing and
  // becomes 4. That holds even if D was given B's old address, which a plain lookup by address
  // would take for B.
  std::size_t j = 0;
  for (auto* s : h_.Engine().Sprites()) {
    std::size_t k = j;
    while (k < order_.size() && order_[k] != s) ++k;
    int id;
    if (k < order_.size()) {
      id = ids_[s];
      j = k + 1;
    } else {
      id = nextId_++;
      // After the first new sprite the old list is used up, so those that follow are new as well.
      j = order_.size();
    }
    ids[s] = id;
    now.push_back(s);

    const std::string p = std::to_string(id) + '.';
    std::string cls = "TSprite";
    const platform::TPictureCollectionItem* image = nullptr;
    int cell = 0;
    if (auto* b = dynamic_cast<platform::TBackgroundSprite*>(s)) {
      cls = "TBackgroundSprite";
      image = b->Image;
    } else if (auto* i = dynamic_cast<platform::TImageSprite*>(s)) {
      cls = dynamic_cast<game::TPlayerSprite*>(s) ? "TPlayerSprite"
            : dynamic_cast<game::TPlayerFa*>(s)   ? "TPlayerFa"
            : dynamic_cast<game::TBoSS*>(s)       ? "TBoSS"
            : dynamic_cast<game::Ground*>(s)      ? "Ground"
                                                  : "TImageSprite";
      image = i->Image;
      cell = i->Cell();
    }
    d[p + "class"] = cls;
    d[p + "image"] = image ? image->Name() : "none";
    d[p + "x"] = Number(s->X);
    d[p + "y"] = Number(s->Y);
    d[p + "cell"] = std::to_string(cell);
    d[p + "killed"] = Flag(s->Killed());
  }
  // The lists are replaced, not merged: a sprite that has gone loses its entry, and its number is
  // not given out again.
  order_ = std::move(now);
  ids_ = std::move(ids);
  return d;
}

void Player::Run(const Replay& replay, const std::function<bool(int, const Digest&)>& each) {
  std::size_t next = 0;
  if (!each(0, Snapshot())) return;
  while (tick_ < replay.ticks) {
    // An event marked with tick 5 is applied while tick_ is 4, just before the step that makes it
    // 5. Events must be sorted by tick, and the player must be fresh, as one with an earlier tick
    // would hold up all those behind it.
    while (next < replay.events.size() && replay.events[next].tick == tick_ + 1)
      Apply(replay.events[next++]);
    const int t = Step();
    if (!each(t, Snapshot())) return;
  }
}

void DeltaWriter::Write(int tick, const Digest& d) {
  std::string line;
  std::set<std::string> goneSprites;
  // Removals are written before changes. A sprite's six fields come and go together, so one "-3.*"
  // stands for all of them; a line may read "7 -3.* 1.x=120".
  for (const auto& [key, value] : last_) {
    if (d.contains(key)) continue;
    if (IsSpriteKey(key)) {
      const std::string prefix = SpritePrefix(key);
      if (goneSprites.insert(prefix).second) line += " -" + prefix + '*';
    } else {
      line += " -" + key;
    }
  }
  for (const auto& [key, value] : d) {
    auto it = last_.find(key);
    if (it == last_.end() || it->second != value) line += ' ' + key + '=' + Escape(value);
  }
  // Tick 0 gets a line even with nothing in it; a later tick without changes gets none.
  if (!line.empty() || tick == 0) out_ << tick << line << '\n';
  last_ = d;
}

bool DeltaReader::ReadLine() {
  std::string line;
  while (std::getline(in_, line)) {
    ++lineNumber_;
    if (line.empty()) continue;
    const auto space = line.find(' ');
    const std::string head = line.substr(0, space);
    pending_ = {ToInt(head, lineNumber_), space == std::string::npos ? "" : line.substr(space + 1)};
    return true;
  }
  return false;
}

// May read one line ahead; it stays in pending_, where At finds it.
bool DeltaReader::More() {
  return pending_ || ReadLine();
}

const Digest& DeltaReader::At(int tick) {
  for (;;) {
    if (!pending_ && !ReadLine()) break;
    // A line for a later tick waits. With lines for ticks 0, 4 and 9, asking for 6 applies the
    // first two and keeps the third.
    if (pending_->first > tick) break;
    std::istringstream words(pending_->second);
    for (std::string w; words >> w;) {
      if (w.starts_with("-")) {
        const std::string key = w.substr(1);
        if (key.ends_with("*")) {
          const std::string prefix = key.substr(0, key.size() - 1);
          // The map is sorted, so the fields of one sprite lie side by side from the first key not
          // below the prefix.
          for (auto it = current_.lower_bound(prefix);
               it != current_.end() && it->first.starts_with(prefix);)
            it = current_.erase(it);
        } else {
          current_.erase(key);
        }
      } else {
        // Splits at the first '=', so a value may contain more of them.
        const auto eq = w.find('=');
        if (eq == std::string::npos)
          throw std::runtime_error("expected digests, line " + std::to_string(lineNumber_) +
                                   ": cannot read '" + w + "'");
        current_[w.substr(0, eq)] = Unescape(w.substr(eq + 1));
      }
    }
    pending_.reset();
  }
  return current_;
}

namespace {

// Names a field for people: a sprite's fields carry its class.
std::string Describe(const std::string& key, const Digest& a, const Digest& b) {
  if (!IsSpriteKey(key)) return key;
  const std::string p = SpritePrefix(key);
  std::string what;
  // A sprite may exist on one side only, so its class is looked up in both: "3.x" becomes "sprite
  // 3 (TBoSS) x".
  if (auto it = a.find(p + "class"); it != a.end())
    what = it->second;
  else if (auto other = b.find(p + "class"); other != b.end())
    what = other->second;
  return "sprite " + p.substr(0, p.size() - 1) + (what.empty() ? "" : " (" + what + ")") + " " +
         key.substr(p.size());
}

std::string Diff(int tick, const Digest& expected, const Digest& actual) {
  std::set<std::string> keys;
  for (const auto& [k, v] : expected) keys.insert(k);
  for (const auto& [k, v] : actual) keys.insert(k);
  std::ostringstream out;
  int shown = 0, total = 0;
  for (const auto& k : keys) {
    auto e = expected.find(k);
    auto a = actual.find(k);
    const std::string ev = e == expected.end() ? "(none)" : e->second;
    const std::string av = a == actual.end() ? "(none)" : a->second;
    if (ev == av) continue;
    ++total;
    if (shown++ < 24)
      out << "  " << Describe(k, expected, actual) << ": expected '" << ev << "', actual '" << av
          << "'\n";
  }
  if (total == 0) return {};
  if (total > shown) out << "  ... and " << total - shown << " more fields\n";
  return "first difference at tick " + std::to_string(tick) + ":\n" + out.str();
}

}  // namespace

std::string Check(const Replay& replay, std::istream& expected) {
  Player player(replay.keyAssigns);
  return Check(replay, expected, player);
}

std::string Check(const Replay& replay, std::istream& expected, Player& player) {
  DeltaReader reader(expected);
  std::string report;
  player.Run(replay, [&](int tick, const Digest& actual) {
    // An empty report lets the run go on; the first difference ends it, so that what follows from
    // it does not bury the cause.
    report = Diff(tick, reader.At(tick), actual);
    return report.empty();
  });
  // Only a run that matched to its end is checked for leftover lines; one that stopped early has
  // them anyway.
  if (report.empty() && reader.More())
    report = "the expected digests go on past the replay's last tick " +
             std::to_string(replay.ticks) + "\n";
  return report;
}

void Record(const Replay& replay, std::ostream& out) {
  DeltaWriter writer(out);
  Player player(replay.keyAssigns);
  player.Run(replay, [&](int tick, const Digest& d) {
    writer.Write(tick, d);
    return true;
  });
}

}  // namespace vortan::replay
