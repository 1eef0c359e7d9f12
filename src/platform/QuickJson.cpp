/*
 * Reads JSON in one forward pass, building the library's document in place. Run walks the values
 * with its own stack of open containers instead of recursion, and Scalar sends each string, word
 * or number to its reader. The readers share the cursor p_ and leave it just past what they took.
 * On failure they do not put it back, so a false must be passed straight up to Parse.
 */
#include "platform/QuickJson.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace eng {
namespace {

using json = nlohmann::json;

bool Continuation(unsigned char c) {
  return c >= 0x80 && c <= 0xbf;
}

// The length of the well-formed UTF-8 sequence at `p` (the library accepts exactly these), or 0.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  const size_t left = static_cast<size_t>(end - p);
  const unsigned char c = p[0];
  auto in = [](unsigned char v, unsigned char lo, unsigned char hi) { return v >= lo && v <= hi; };
  // Lead bytes c0 and c1 are left out: they could only spell ASCII in two bytes.
  if (in(c, 0xc2, 0xdf)) return left >= 2 && Continuation(p[1]) ? 2 : 0;
  if (in(c, 0xe0, 0xef)) {
    if (left < 3 || !Continuation(p[2])) return 0;
    // After e0 a second byte below a0 would be an overlong form; after ed one above 9f would
    // encode a surrogate.
    const unsigned char lo = c == 0xe0 ? 0xa0 : 0x80, hi = c == 0xed ? 0x9f : 0xbf;
    return in(p[1], lo, hi) ? 3 : 0;
  }
  if (in(c, 0xf0, 0xf4)) {
    if (left < 4 || !Continuation(p[2]) || !Continuation(p[3])) return 0;
    // After f0 a second byte below 90 would be overlong; after f4 one above 8f would pass
    // U+10FFFF.
    const unsigned char lo = c == 0xf0 ? 0x90 : 0x80, hi = c == 0xf4 ? 0x8f : 0xbf;
    return in(p[1], lo, hi) ? 4 : 0;
  }
  return 0;
}

// Each trailing byte carries six bits, the lead byte the rest: 0x20ac becomes e2 82 ac.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

class Parser {
 public:
  // Keeps pointers into the text, not a copy, so the text must outlive the parser. It needs no
  // terminating zero, as reads are checked against end_.
  explicit Parser(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

  // The stacked pointers stay valid because a container gains a new element only after its open
  // child has been closed and popped; growing an array can move only finished children.
  bool Run(json& root) {
    struct Open {
      json* value;
      bool first;
    };
    std::vector<Open> open;
    json* target = &root;
    for (;;) {
      // A value goes into *target.
      Space();
      if (p_ == end_) return false;
      if (*p_ == '{' || *p_ == '[') {
        // Checked before the push, so 256 containers may be open at once and the 257th gives up.
        if (open.size() >= static_cast<size_t>(QuickJson::kMaxDepth)) return false;
        *target = *p_ == '{' ? json::object() : json::array();
        ++p_;
        open.push_back({target, true});
      } else if (!Scalar(*target)) {
        return false;
      }
      // Where the next value goes, closing what ends on the way.
      for (;;) {
        Space();
        // The outermost value is complete, so only blanks may have followed it.
        if (open.empty()) return p_ == end_;
        if (p_ == end_) return false;
        Open& top = open.back();
        const bool object = top.value->is_object();
        if (*p_ == (object ? '}' : ']')) {
          ++p_;
          open.pop_back();
          continue;
        }
        // The closing bracket is looked for before the comma, not after it, so `[1,]` fails: the
        // value expected after the comma starts with `]`.
        if (!top.first) {
          if (*p_ != ',') return false;
          ++p_;
          Space();
        }
        top.first = false;
        if (!object) {
          // Adds a null element that the next turn of the outer loop overwrites.
          target = &top.value->emplace_back();
          break;
        }
        if (p_ == end_ || *p_ != '"' || !String(key_)) return false;
        Space();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        // A repeated key takes the later value, as the full parse does.
        target = &(*top.value)[key_];
        break;
      }
    }
  }

 private:
  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Scalar(json& out) {
    switch (*p_) {
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        if (!Word("true")) return false;
        out = true;
        return true;
      case 'f':
        if (!Word("false")) return false;
        out = false;
        return true;
      case 'n':
        if (!Word("null")) return false;
        out = nullptr;
        return true;
      default:
        return Number(out);
    }
  }

  // The length is compared first so that the view never reaches past the end. What follows the
  // word is left to Run: `truex` fails there, as x is neither a comma nor a close.
  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() ||
        std::string_view(reinterpret_cast<const char*>(p_), word.size()) != word)
      return false;
    p_ += word.size();
    return true;
  }

  // At the opening quote; `out` gets the text.
  bool String(std::string& out) {
    out.clear();
    ++p_;
    for (;;) {
      // A stretch of plain ASCII is copied in one append; only quotes, backslashes, control
      // characters and longer sequences stop it.
      const unsigned char* run = p_;
      while (p_ != end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
      out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p_ - run));
      // The text ended inside the string, or it holds a raw control character, which JSON allows
      // only as an escape.
      if (p_ == end_ || *p_ < 0x20) return false;
      if (*p_ == '"') {
        ++p_;
        return true;
      }
      if (*p_ >= 0x80) {
        const size_t n = Utf8Length(p_, end_);
        if (n == 0) return false;
        out.append(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        continue;
      }
      if (!Escape(out)) return false;
    }
  }

  // At a backslash.
  bool Escape(std::string& out) {
    if (end_ - p_ < 2) return false;
    const unsigned char c = p_[1];
    p_ += 2;
    switch (c) {
      case '"':
        out.push_back('"');
        return true;
      case '\\':
        out.push_back('\\');
        return true;
      case '/':
        out.push_back('/');
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    uint32_t cp = 0;
    if (!Hex4(cp)) return false;
    // A low surrogate may only follow a high one.
    if (cp >= 0xdc00 && cp <= 0xdfff) return false;
    if (cp >= 0xd800 && cp <= 0xdbff) {
      uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
      // Each half gives ten bits: d83d and de00 make 0x10000 + 0xf400 + 0x200 = 0x1f600.
      cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  // Digits are shifted onto `out`, so it must come in as 0: 00e9 gives 233.
  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return false;
    for (int i = 0; i < 4; ++i) {
      const unsigned char c = *p_++;
      uint32_t digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return false;
      out = out * 16 + digit;
    }
    return true;
  }

  // The library's kinds: a whole number is unsigned, or signed when negative, while it fits;
  // anything else (a fraction, an exponent, a whole number too large) is a double.
  bool Number(json& out) {
    const char* start = reinterpret_cast<const char*>(p_);
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    // Takes a run of digits and tells whether there was at least one, which a fraction and an
    // exponent both need.
    auto digits = [&] {
      const unsigned char* from = p_;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      return p_ != from;
    };
    if (p_ == end_) return false;
    // A leading zero stands alone: in `01` the number ends after the 0, and Run then fails on the
    // 1.
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ < '1' || *p_ > '9' || !digits()) {
      return false;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (!digits()) return false;
      whole = false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return false;
      whole = false;
    }
    const char* stop = reinterpret_cast<const char*>(p_);
    // When the integer does not fit, control falls through to the double below:
    // 18446744073709551615 stays unsigned, while one more becomes a double.
    if (whole) {
      if (negative) {
        int64_t v = 0;
        if (std::from_chars(start, stop, v).ec == std::errc()) {
          out = static_cast<json::number_integer_t>(v);
          return true;
        }
      } else {
        uint64_t v = 0;
        if (std::from_chars(start, stop, v).ec == std::errc()) {
          out = static_cast<json::number_unsigned_t>(v);
          return true;
        }
      }
    }
    // Out of range either way (past a double's largest, or below its smallest) is the full
    // parser's to read and report.
    double v = 0;
    if (std::from_chars(start, stop, v).ec != std::errc()) return false;
    out = static_cast<json::number_float_t>(v);
    return true;
  }

  const unsigned char* p_;
  const unsigned char* end_;
  // Scratch for the current key, kept between keys so its buffer can be reused.
  std::string key_;
};

}  // namespace

std::optional<nlohmann::json> QuickJson::Parse(std::string_view text) {
  json doc;
  // A failed Run can leave `doc` half built, so it is dropped instead of returned.
  if (!Parser(text).Run(doc)) return std::nullopt;
  return doc;
}

}  // namespace eng
