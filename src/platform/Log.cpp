/*
 * Sends each logged line through Write, which prints it to stderr if the switch and threshold
 * allow, then hands it to the sinks in the order they were added. LogCapture is one such sink,
 * tied to its object's lifetime by the id AddSink returns.
 */
#include "platform/Log.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace eng {
namespace {

// The id is what RemoveSink goes by, since two std::function objects cannot be compared.
struct SinkEntry {
  int id;
  Log::Sink sink;
};

// Built on first use, so a sink can be added while other static objects are still being set up.
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

// Ids count up and are not handed out again, so removing a stale id cannot take away a later sink.
int g_nextSink = 1;
bool g_stderr = true;
LogLevel g_stderrLevel = LogLevel::Info;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

std::string Log::Number(double v) {
  // Below 1e-4 the six decimals of to_string would lose most digits. NaN fails both tests and
  // infinity the upper one, so they go to %g too.
  if (v == 0 || (std::fabs(v) >= 1e-4 && std::fabs(v) < 1e15)) {
    std::string s = std::to_string(v);
    // "12.500000" becomes "12.5" and "12.000000" becomes "12.", whose point goes next. The point
    // stops the trimming, so the zeros of 1000000 stay.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

std::string Log::Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Compared as unsigned, so bytes from 0x80 up pass through and UTF-8 text stays readable. A
    // line break becomes \x0a.
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else if (ch == '\\') {
      out += "\\\\";
    } else {
      out += ch;
    }
  }
  return out;
}

void Log::Write(LogLevel level, std::string_view text) {
  if (g_stderr && level >= g_stderrLevel) {
    const std::string line = Printable(text);
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), line.c_str());
  }
  // Sinks get the raw text whatever the stderr settings. A sink must not add or remove sinks here,
  // as the loop walks the live vector.
  for (auto& entry : Sinks()) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
  int id = g_nextSink++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->id == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetStderrEnabled(bool enabled) {
  g_stderr = enabled;
}

void Log::SetStderrLevel(LogLevel level) {
  g_stderrLevel = level;
}

// Matches the exact lower-case names; on false, out keeps its former value.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    if (name == LogLevelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    // The text is copied because the view may belong to a temporary string of the caller.
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  // The sink holds this object's address, so it must be gone before lines_ is.
  Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace eng
