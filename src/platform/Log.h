// The game's diagnostic log: plain lines at four levels, sent to stderr (from a threshold up),
// to the trace and to any capture a test has open (every line). Game code never prints directly; it
// logs through here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Debug is chatter of the ad and sound code that only a developer chasing them wants to see.
enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // A sink sees every line after stderr. The trace writer installs one; tests use LogCapture.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // `text` with control bytes (below space, and DEL) written as \xHH and backslashes doubled,
  // so that a line from outside input (a stored key, a file name) can neither move the terminal's
  // cursor, change its colours nor break into two lines. Stderr gets lines in this form.
  static std::string Printable(std::string_view text);
  // A number as a line shows it: plain decimals where they read well (1000000, 0.05, 12.5),
  // an exponent beyond (1e+308), never hundreds of digits.
  static std::string Number(double v);

  // Tests and benchmarks silence stderr so that expected warnings do not flood the output.
  static void SetStderrEnabled(bool enabled);
  // Lines below this level stay off stderr (default Info); sinks still see them.
  static void SetStderrLevel(LogLevel level);
  // "debug", "info", "warning" or "error"; false for anything else.
  static bool ParseLevel(std::string_view name, LogLevel& out);
};

// Records every line logged while it lives. Used by tests to assert on warnings.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int sink_ = -1;
};

}  // namespace eng
