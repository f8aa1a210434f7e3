/*
 * Reads and writes a recorded run as lines of text. ParseReplay first passes the bytes through a
 * LineCounter, which enforces the size limit and counts the lines that may hold events, then gives
 * a Reader one line at a time. The Reader fills a Replay, and Finish settles its length and makes
 * the last checks. Input that is refused ends in a ReplayError, whose problem PlayerMessage turns
 * into words for the player. The writing functions produce the same line forms that the Reader
 * takes.
 */
#include "game/ReplayFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>

namespace vortan::replay {

namespace {

// The position of a name is the value of its Verb. The assert below checks only the count, so
// names and enumerators must be kept in the same order by hand.
constexpr std::array<std::string_view, 11> kVerbNames = {
    "down", "up", "key", "move", "click", "stall", "stick", "hat", "jdown", "jup", "pad"};
static_assert(kVerbNames.size() == static_cast<std::size_t>(Verb::Pad) + 1);

std::optional<Verb> VerbNamed(std::string_view word) {
  for (std::size_t i = 0; i < kVerbNames.size(); ++i)
    if (kVerbNames[i] == word) return static_cast<Verb>(i);
  return std::nullopt;
}

// What separates the words of a line: the C locale's white space.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

[[noreturn]] void Fail(ReplayProblem problem, int line, const std::string& what) {
  throw ReplayError(problem, "replay line " + std::to_string(line) + ": " + what);
}

[[noreturn]] void TooLarge(std::size_t maxBytes) {
  throw ReplayError(ReplayProblem::TooLarge, "replay: over " + std::to_string(maxBytes) + " bytes");
}

// The whole word must be the number. from_chars stops at the first stray character, so "12x"
// leaves end short of the word's end and fails; an empty word, a leading plus sign and a value too
// large for an int fail as well.
int ToInt(std::string_view s, int line) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size())
    Fail(ReplayProblem::Damaged, line, "'" + std::string(s) + "' is not a number");
  return v;
}

// Too few digits count as a cut only on a last line without a line end; a short table anywhere
// else, or one that is too long, is damage.
std::vector<std::uint8_t> FromHex(std::string_view hex, bool lastLine, int line) {
  if (hex.size() != 2 * kKeyAssignsBytes)
    Fail(lastLine && hex.size() < 2 * kKeyAssignsBytes ? ReplayProblem::CutShort
                                                       : ReplayProblem::Damaged,
         line, "the key table is " + std::to_string(hex.size()) + " digits long");
  std::vector<std::uint8_t> bytes(kKeyAssignsBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    // The end test catches a pair such as "4g", where from_chars succeeds after one digit.
    if (ec != std::errc{} || end != hex.data() + 2 * i + 2)
      Fail(ReplayProblem::Damaged, line, "the key table holds something other than hex digits");
  }
  return bytes;
}

// Why an event's numbers are out of the game's reach, or empty when they are within it.
std::string OutOfRange(const Event& e) {
  const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
  switch (e.verb) {
    case Verb::Down:
    case Verb::Up:
    case Verb::Key:
      return within(e.a, 0, 255) ? "" : "no key has the code " + std::to_string(e.a);
    case Verb::Move:
    case Verb::Click:
      // Only x is tested here, because EventLine has already held the second number to the same
      // range.
      return within(e.a, INT16_MIN, INT16_MAX)
                 ? ""
                 : "no point of the window lies at x " + std::to_string(e.a);
    case Verb::Stall:
      return e.a >= 0 ? "" : "a stall of " + std::to_string(e.a) + " ms";
    case Verb::Stick:
      return within(e.a, -1, 1) && within(e.b, -1, 1) ? "" : "a stick pushed past its travel";
    case Verb::Hat:
      return within(e.a, 0, 15) ? "" : "no hat holds the directions " + std::to_string(e.a);
    case Verb::ButtonDown:
    case Verb::ButtonUp:
      return within(e.a, 1, 32) ? "" : "no joystick button " + std::to_string(e.a);
    case Verb::Pad:
      return within(e.a, 0, 15) ? "" : "no pad button " + std::to_string(e.a);
  }
  return "an unknown verb";
}

// The shortest line that holds an event: "1 up 1".
constexpr std::size_t kShortestEvent = 6;

// Counts, as the bytes go by, the bytes, refusing more than the limit, and the lines that may
// hold an event: long enough, their first word a number. A file of short lines of another kind
// ("1" alone) thus makes no room for events it does not hold.
class LineCounter {
 public:
  explicit LineCounter(std::size_t maxBytes) : maxBytes_(maxBytes) {}
  // The line's state carries over between calls, so a chunk may end anywhere in a line. Bytes are
  // looked at singly up to the first one that is not blank; from there memchr jumps to the line's
  // end. For "12 up 65" the 1 sets number_, lineBytes_ reaches 8, and EndLine counts the line
  // because 8 is at least 6.
  void Take(const char* p, std::size_t n) {
    bytes_ += n;
    // Tested before the caller appends the chunk, so the text kept for a pipe never exceeds the
    // limit.
    if (bytes_ > maxBytes_) TooLarge(maxBytes_);
    const char* const end = p + n;
    while (p < end) {
      if (firstWord_) {
        const char c = *p++;
        if (c == '\n') {
          EndLine();
          continue;
        }
        ++lineBytes_;
        if (IsBlank(c)) continue;
        number_ = c >= '0' && c <= '9';
        firstWord_ = false;
        continue;
      }
      const auto* ending =
          static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!ending) {
        lineBytes_ += static_cast<std::size_t>(end - p);
        return;
      }
      lineBytes_ += static_cast<std::size_t>(ending - p);
      p = ending + 1;
      EndLine();
    }
  }
  // The last line may lack its end of line.
  std::size_t EventLines() const { return eventLines_ + (MayHoldAnEvent() ? 1 : 0); }

 private:
  bool MayHoldAnEvent() const { return number_ && lineBytes_ >= kShortestEvent; }
  void EndLine() {
    if (MayHoldAnEvent()) ++eventLines_;
    lineBytes_ = 0;
    number_ = false;
    firstWord_ = true;
  }
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  std::size_t eventLines_ = 0;
  std::size_t lineBytes_ = 0;  // of the line so far, without its end
  bool firstWord_ = true;      // before the first word of the line
  bool number_ = false;        // the line's first word begins with a digit
};

// Takes the file line by line, numbering them.
class Reader {
 public:
  // Room for all the lines counted, so that storing events need not move the vector unless the
  // file has grown since.
  explicit Reader(std::size_t events) { r_.events.reserve(events); }
  void Line(std::string_view line, bool lastLine);
  Replay Finish();

 private:
  void EventLine(std::string_view line, const std::array<std::string_view, 4>& w,
                 std::size_t words);
  Replay r_;
  bool sawTicks_ = false;
  int number_ = 0;
};

// A header word with the wrong number of words after it falls through to EventLine, whose checks
// refuse it.
void Reader::Line(std::string_view line, bool lastLine) {
  const int number = ++number_;
  // With CR LF line ends the CR is still here, and would otherwise become part of a title.
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.starts_with('#')) {
    const auto title = line.find_first_not_of("# ");
    // The first comment with any text gives the title: "# Run 3" stores "Run 3". Later ones are
    // passed over.
    if (r_.title.empty() && title != std::string_view::npos) r_.title = line.substr(title);
    return;
  }
  std::array<std::string_view, 4> w;
  std::size_t words = 0;
  for (std::size_t at = 0;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t from = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (words < w.size()) w[words] = line.substr(from, at - from);
    // Counts on past the four words kept, so that a fifth word makes the line unreadable instead
    // of being dropped unnoticed.
    ++words;
  }
  if (words == 0) return;
  if (words == 2 && w[0] == "version") {
    r_.version = w[1];
    if (r_.version != GameVersion())
      throw ReplayError(ReplayProblem::OtherVersion, "replay of version " + r_.version);
    return;
  }
  if (words == 2 && w[0] == "keys") {
    r_.keyAssigns = FromHex(w[1], lastLine, number);
    return;
  }
  if (words == 2 && w[0] == "ticks") {
    r_.ticks = ToInt(w[1], number);
    if (r_.ticks < 0 || r_.ticks > kMaxReplayTicks)
      Fail(ReplayProblem::TooLarge, number, std::to_string(r_.ticks) + " ticks");
    sawTicks_ = true;
    return;
  }
  // Only event lines are forgiven, not a cut "keys" or "ticks" line. A refused line leaves no
  // trace in the run, since EventLine stores its event as the very last step.
  try {
    EventLine(line, w, words);
  } catch (const ReplayError&) {
    // A recording written as it goes keeps its run up to a crash, which may cut its last line.
    if (!(lastLine && !r_.version.empty())) throw;
  }
}

void Reader::EventLine(std::string_view line, const std::array<std::string_view, 4>& w,
                       std::size_t words) {
  const int number = number_;
  const std::optional<Verb> verb = words >= 3 ? VerbNamed(w[1]) : std::nullopt;
  // Move, click and stick need four words, the other verbs three: "5 click 10 20" but "5 key 13".
  if (!verb || words != (TakesTwo(*verb) ? 4u : 3u))
    Fail(ReplayProblem::Damaged, number, "cannot read '" + std::string(line) + "'");
  const int tick = ToInt(w[0], number);
  const int a = ToInt(w[2], number);
  const int b = TakesTwo(*verb) ? ToInt(w[3], number) : 0;
  // Equal ticks are fine, as several inputs may fall in one tick. ReplayFeed walks the events in
  // this order and waits for each one's tick, so an event at tick 0, or one that went back, would
  // hold up all those after it.
  if (tick < 1 || (!r_.events.empty() && tick < r_.events.back().tick))
    Fail(ReplayProblem::Damaged, number, "ticks must start at 1 and not go back");
  if (b < INT16_MIN || b > INT16_MAX)
    Fail(ReplayProblem::Damaged, number, "no point of the window lies at y " + std::to_string(b));
  const Event e(tick, *verb, a, b);
  if (const std::string why = OutOfRange(e); !why.empty())
    Fail(ReplayProblem::Damaged, number, why);
  if (tick > kMaxReplayTicks)
    Fail(ReplayProblem::TooLarge, number, "an event at tick " + std::to_string(tick));
  r_.events.push_back(e);
}

// Settles the length of the run. With a version but no "ticks" line, the last event's tick becomes
// the length: a last event at tick 240 gives 240 ticks, and no events give 0. With neither line
// the file is damaged, or cut short if it held no events or keys either.
Replay Reader::Finish() {
  if (r_.events.empty() && !sawTicks_ && r_.version.empty() && r_.keyAssigns.empty())
    throw ReplayError(ReplayProblem::CutShort, "replay: no 'ticks' line and no input");
  if (!sawTicks_) {
    if (r_.version.empty()) throw ReplayError(ReplayProblem::Damaged, "replay: no 'ticks' line");
    r_.ticks = r_.events.empty() ? 0 : r_.events.back().tick;
  }
  // Events may stand before the "ticks" line, so this can be tested only after the last line.
  if (!r_.events.empty() && r_.events.back().tick > r_.ticks)
    throw ReplayError(ReplayProblem::Damaged, "replay: an event comes after the last tick");
  // A plain return of a member would copy all the events. The Reader is spent after this.
  return std::move(r_);
}

}  // namespace

std::string_view VerbName(Verb verb) {
  return kVerbNames[static_cast<std::size_t>(verb)];
}

// The reader and the writer both ask here, so the two agree on how many numbers follow a verb.
bool TakesTwo(Verb verb) {
  return verb == Verb::Move || verb == Verb::Click || verb == Verb::Stick;
}

std::string GameVersion() {
  return VORTAN_VERSION;
}

Replay ParseReplay(std::istream& in, std::size_t maxBytes) {
  std::vector<char> buffer(1 << 16);
  char* const chunk = buffer.data();
  const auto readChunk = [&] {
    // The last read usually falls short and sets the stream's fail state, but gcount still tells
    // what it got; callers therefore loop until a read gives 0 bytes.
    in.read(chunk, static_cast<std::streamsize>(buffer.size()));
    return static_cast<std::size_t>(in.gcount());
  };
  LineCounter counter(maxBytes);
  // A stream that can go back is read twice and held one line at a time; one without a position
  // reports -1 and has to be kept whole.
  const std::istream::pos_type start = in.tellg();
  if (start == std::istream::pos_type(-1)) {
    // A pipe: the whole text in memory, then its lines.
    std::string text;
    for (std::size_t n; (n = readChunk()) > 0;) {
      counter.Take(chunk, n);
      text.append(chunk, n);
    }
    Reader reader(counter.EventLines());
    for (std::size_t from = 0; from < text.size();) {
      std::size_t end = text.find('\n', from);
      const bool lastLine = end == std::string::npos;
      if (lastLine) end = text.size();
      reader.Line(std::string_view(text).substr(from, end - from), lastLine);
      from = end + 1;
    }
    return reader.Finish();
  }
  // First the size and the events' count, then the lines.
  for (std::size_t n; (n = readChunk()) > 0;) counter.Take(chunk, n);
  // Counting ran into the end of the stream. Without clearing that fail state, seekg would not
  // move and the second pass would read nothing.
  in.clear();
  in.seekg(start);
  if (!in) throw ReplayError(ReplayProblem::Damaged, "replay: cannot be read again");
  Reader reader(counter.EventLines());
  std::size_t bytes = 0;
  for (std::string line; std::getline(in, line);) {
    // A file that grew in the meantime is held to the same limit.
    bytes += line.size() + 1;
    // Each line is charged for a line end, which the last may lack: with a limit of 100, a file of
    // 100 bytes without a final line end adds up to 101 and still passes.
    if (bytes > maxBytes + 1) TooLarge(maxBytes);
    // getline meets the end of the file here only when the line has no line end, so lastLine means
    // the same as for a pipe.
    reader.Line(line, in.eof());
  }
  return reader.Finish();
}

void WriteEvent(std::ostream& out, const Event& e) {
  out << e.tick << ' ' << VerbName(e.verb) << ' ' << e.a;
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
  // High half first, as FromHex reads it: 75 gives 75 >> 4 = 4 and 75 & 15 = 11, so "4b".
  for (std::uint8_t b : keyAssigns) hex += {kDigits[b >> 4], kDigits[b & 15]};
  out << "keys " << hex << '\n';
}

void WriteReplay(std::ostream& out, const Replay& r) {
  // The key table is written only along with a version. The Reader accepts no version but the
  // running game's, which is the one the header writes.
  if (!r.version.empty())
    WriteReplayHeader(out, r.title, r.keyAssigns);
  else if (!r.title.empty())
    out << "# " << r.title << '\n';
  out << "ticks " << r.ticks << '\n';
  for (const auto& e : r.events) WriteEvent(out, e);
}

// The error's own text goes in brackets, so a line number in it reaches the player too.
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
