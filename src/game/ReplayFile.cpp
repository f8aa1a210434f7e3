#include "game/ReplayFile.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>

namespace vortan::replay {

namespace {

const std::set<std::string> kVerbs = {"down", "up", "key", "move", "click", "stall"};
bool TakesTwo(const std::string& verb) {
  return verb == "move" || verb == "click";
}

[[noreturn]] void Fail(ReplayProblem problem, int line, const std::string& what) {
  throw ReplayError(problem, "replay line " + std::to_string(line) + ": " + what);
}

int ToInt(const std::string& s, int line) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size())
    Fail(ReplayProblem::Damaged, line, "'" + s + "' is not a number");
  return v;
}

std::vector<std::uint8_t> FromHex(const std::string& hex, bool lastLine, int line) {
  if (hex.size() != 2 * kKeyAssignsBytes)
    Fail(lastLine && hex.size() < 2 * kKeyAssignsBytes ? ReplayProblem::CutShort
                                                       : ReplayProblem::Damaged,
         line, "the key table is " + std::to_string(hex.size()) + " digits long");
  std::vector<std::uint8_t> bytes(kKeyAssignsBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    if (ec != std::errc{} || end != hex.data() + 2 * i + 2)
      Fail(ReplayProblem::Damaged, line, "the key table holds something other than hex digits");
  }
  return bytes;
}

// The whole file, refused past the size limit without reading further.
std::string ReadAll(std::istream& in, std::size_t maxBytes) {
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
      throw ReplayError(ReplayProblem::TooLarge,
                        "replay: over " + std::to_string(maxBytes) + " bytes");
  }
  return text;
}

}  // namespace

std::string GameVersion() {
  return VORTAN_VERSION;
}

Replay ParseReplay(std::istream& in, std::size_t maxBytes) {
  const std::string text = ReadAll(in, maxBytes);
  Replay r;
  bool sawTicks = false;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    const bool lastLine = end == std::string::npos;
    if (lastLine) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with("#")) {
      const auto title = line.find_first_not_of("# ");
      if (r.title.empty() && title != std::string::npos) r.title = line.substr(title);
      continue;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (w.size() == 2 && w[0] == "version") {
      r.version = w[1];
      if (r.version != GameVersion())
        throw ReplayError(ReplayProblem::OtherVersion, "replay of version " + r.version);
      continue;
    }
    if (w.size() == 2 && w[0] == "keys") {
      r.keyAssigns = FromHex(w[1], lastLine, number);
      continue;
    }
    if (w.size() == 2 && w[0] == "ticks") {
      r.ticks = ToInt(w[1], number);
      if (r.ticks < 0 || r.ticks > kMaxReplayTicks)
        Fail(ReplayProblem::TooLarge, number, std::to_string(r.ticks) + " ticks");
      sawTicks = true;
      continue;
    }
    try {
      if (w.size() < 3 || !kVerbs.contains(w[1]) || w.size() != (TakesTwo(w[1]) ? 4u : 3u))
        Fail(ReplayProblem::Damaged, number, "cannot read '" + line + "'");
      Event e{ToInt(w[0], number), w[1], ToInt(w[2], number), 0};
      if (TakesTwo(e.verb)) e.b = ToInt(w[3], number);
      if (e.tick < 1 || (!r.events.empty() && e.tick < r.events.back().tick))
        Fail(ReplayProblem::Damaged, number, "ticks must start at 1 and not go back");
      if ((e.verb == "down" || e.verb == "up") && (e.a < 0 || e.a > 255))
        Fail(ReplayProblem::Damaged, number, "no key has the code " + w[2]);
      if (e.verb == "stall" && e.a < 0)
        Fail(ReplayProblem::Damaged, number, "a stall of " + w[2] + " ms");
      if (e.tick > kMaxReplayTicks)
        Fail(ReplayProblem::TooLarge, number, "an event at tick " + std::to_string(e.tick));
      r.events.push_back(e);
    } catch (const ReplayError&) {
      // A recording written as it goes keeps its run up to a crash, which may cut its last line.
      if (lastLine && !r.version.empty()) break;
      throw;
    }
  }
  if (r.events.empty() && !sawTicks && r.version.empty() && r.keyAssigns.empty())
    throw ReplayError(ReplayProblem::CutShort, "replay: no 'ticks' line and no input");
  if (!sawTicks) {
    if (r.version.empty()) throw ReplayError(ReplayProblem::Damaged, "replay: no 'ticks' line");
    r.ticks = r.events.empty() ? 0 : r.events.back().tick;
  }
  if (!r.events.empty() && r.events.back().tick > r.ticks)
    throw ReplayError(ReplayProblem::Damaged, "replay: an event comes after the last tick");
  return r;
}

void WriteEvent(std::ostream& out, const Event& e) {
  out << e.tick << ' ' << e.verb << ' ' << e.a;
  if (TakesTwo(e.verb)) out << ' ' << e.b;
  out << '\n';
}

void WriteReplayHeader(std::ostream& out, const std::string& title,
                       const std::vector<std::uint8_t>& keyAssigns) {
  if (!title.empty()) out << "# " << title << '\n';
  out << "version " << GameVersion() << '\n';
  if (keyAssigns.empty()) return;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : keyAssigns) hex += {kDigits[b >> 4], kDigits[b & 15]};
  out << "keys " << hex << '\n';
}

void WriteReplay(std::ostream& out, const Replay& r) {
  if (!r.version.empty())
    WriteReplayHeader(out, r.title, r.keyAssigns);
  else if (!r.title.empty())
    out << "# " << r.title << '\n';
  out << "ticks " << r.ticks << '\n';
  for (const auto& e : r.events) WriteEvent(out, e);
}

std::string PlayerMessage(const ReplayError& error) {
  switch (error.problem) {
    case ReplayProblem::OtherVersion:
      return "This replay was recorded by another version of Vortan; this is version " +
             GameVersion() + ", which cannot play it (" + error.what() + ").";
    case ReplayProblem::TooLarge:
      return std::string("This file is too large to be a replay (") + error.what() + ").";
    case ReplayProblem::CutShort:
      return std::string("This replay is cut short before its first input (") + error.what() + ").";
    case ReplayProblem::Damaged:
      break;
  }
  return std::string("This replay is damaged and cannot be played (") + error.what() + ").";
}

}  // namespace vortan::replay
