/*
 * Decides whether a text names a key or a pad button, so that names can be checked without asking
 * SDL. A key is either one printed character, tested by its bytes, or an entry in the table of
 * longer names; pad buttons have a table of their own. Both tables are searched from start to end
 * without regard to ASCII case, and both can be handed out as lists.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

// SDL 2's names of the keys that do not type one character, as SDL_GetKeyName gives them.
constexpr std::string_view kNamedKeys[] = {
    "Return",
    "Escape",
    "Backspace",
    "Tab",
    "Space",
    "CapsLock",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "PrintScreen",
    "ScrollLock",
    "Pause",
    "Insert",
    "Home",
    "PageUp",
    "Delete",
    "End",
    "PageDown",
    "Right",
    "Left",
    "Down",
    "Up",
    "Numlock",
    "Keypad /",
    "Keypad *",
    "Keypad -",
    "Keypad +",
    "Keypad Enter",
    "Keypad 1",
    "Keypad 2",
    "Keypad 3",
    "Keypad 4",
    "Keypad 5",
    "Keypad 6",
    "Keypad 7",
    "Keypad 8",
    "Keypad 9",
    "Keypad 0",
    "Keypad .",
    "Application",
    "Power",
    "Keypad =",
    "F13",
    "F14",
    "F15",
    "F16",
    "F17",
    "F18",
    "F19",
    "F20",
    "F21",
    "F22",
    "F23",
    "F24",
    "Execute",
    "Help",
    "Menu",
    "Select",
    "Stop",
    "Again",
    "Undo",
    "Cut",
    "Copy",
    "Paste",
    "Find",
    "Mute",
    "VolumeUp",
    "VolumeDown",
    "Keypad ,",
    "Keypad = (AS400)",
    "AltErase",
    "SysReq",
    "Cancel",
    "Clear",
    "Prior",
    "Separator",
    "Out",
    "Oper",
    "Clear / Again",
    "CrSel",
    "ExSel",
    "Keypad 00",
    "Keypad 000",
    "ThousandsSeparator",
    "DecimalSeparator",
    "CurrencyUnit",
    "CurrencySubUnit",
    "Keypad (",
    "Keypad )",
    "Keypad {",
    "Keypad }",
    "Keypad Tab",
    "Keypad Backspace",
    "Keypad A",
    "Keypad B",
    "Keypad C",
    "Keypad D",
    "Keypad E",
    "Keypad F",
    "Keypad XOR",
    "Keypad ^",
    "Keypad %",
    "Keypad <",
    "Keypad >",
    "Keypad &",
    "Keypad &&",
    "Keypad |",
    "Keypad ||",
    "Keypad :",
    "Keypad #",
    "Keypad Space",
    "Keypad @",
    "Keypad !",
    "Keypad MemStore",
    "Keypad MemRecall",
    "Keypad MemClear",
    "Keypad MemAdd",
    "Keypad MemSubtract",
    "Keypad MemMultiply",
    "Keypad MemDivide",
    "Keypad +/-",
    "Keypad Clear",
    "Keypad ClearEntry",
    "Keypad Binary",
    "Keypad Octal",
    "Keypad Decimal",
    "Keypad Hexadecimal",
    "Left Ctrl",
    "Left Shift",
    "Left Alt",
    "Left GUI",
    "Right Ctrl",
    "Right Shift",
    "Right Alt",
    "Right GUI",
    "ModeSwitch",
    "AudioNext",
    "AudioPrev",
    "AudioStop",
    "AudioPlay",
    "AudioMute",
    "MediaSelect",
    "WWW",
    "Mail",
    "Calculator",
    "Computer",
    "AC Search",
    "AC Home",
    "AC Back",
    "AC Forward",
    "AC Stop",
    "AC Refresh",
    "AC Bookmarks",
    "BrightnessDown",
    "BrightnessUp",
    "DisplaySwitch",
    "KBDIllumToggle",
    "KBDIllumDown",
    "KBDIllumUp",
    "Eject",
    "Sleep",
    "App1",
    "App2",
    "AudioRewind",
    "AudioFastForward",
    "SoftLeft",
    "SoftRight",
    "Call",
    "EndCall",
};

// The "Pad " in front keeps buttons apart from keys: "X" is a key and "Pad X" a button, while
// "Keypad A" is found in the key table. No name here is also a key name.
constexpr std::string_view kPadButtons[] = {
    "Pad A",         "Pad B",         "Pad X",  "Pad Y",    "Pad LeftShoulder", "Pad RightShoulder",
    "Pad Start",     "Pad Back",      "Pad Up", "Pad Down", "Pad Left",         "Pad Right",
    "Pad LeftStick", "Pad RightStick"};

// Comparing with both ends given makes texts of different length unequal instead of reading past
// the shorter one. The casts matter because tolower is undefined for negative values, which a
// plain char can hold for bytes above 0x7F.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool In(std::span<const std::string_view> names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view n) { return SameIgnoringCase(n, name); });
}

// One UTF-8 code point that is not a blank or a control character.
bool IsOneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const auto lead = static_cast<unsigned char>(s[0]);
  // The first byte tells how many bytes the character takes. Bytes 0x80 to 0xC1 cannot begin one
  // in UTF-8, and 0 marks them as refused.
  const size_t length = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC2 ? 2
                                       : 0;
  // The text must be that one character and nothing more: "ab" begins with a one-byte character
  // but has two bytes.
  if (length == 0 || s.size() != length) return false;
  // Leaves 0x21 to 0x7E. A space is refused here, as its key goes by the name "Space" in the
  // table.
  if (length == 1) return lead > ' ' && lead < 0x7F;
  // Each later byte must have 10 as its top bits. For the bytes C3 A9, C3 asks for two bytes and
  // A9 & C0 is 80, so the pair passes.
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

}  // namespace

bool KeyNames::IsKey(std::string_view name) {
  // "F" passes as a single character and "f1" through the table; an empty name fails both tests.
  return IsOneCharacter(name) || In(kNamedKeys, name);
}

bool KeyNames::IsPadButton(std::string_view name) {
  return In(kPadButtons, name);
}

std::span<const std::string_view> KeyNames::PadButtons() {
  // The span looks into a constant table that lives as long as the program, so callers may keep
  // it.
  return kPadButtons;
}

std::span<const std::string_view> KeyNames::NamedKeys() {
  // Only the longer names: keys of one character, such as "W", pass IsKey but are not in this
  // list.
  return kNamedKeys;
}

}  // namespace eng
