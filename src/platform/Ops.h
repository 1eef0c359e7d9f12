// Named operations: animation events, timers, data files and the automation driver call a
// component's public operations by name. Each component class lists its operations in one
// table; names are interned to ids once so a call by name costs a table look-up, not a string
// compare per component.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

class Component;
class GameObject;

using OpValue = std::variant<std::monostate, int, float, bool, std::string, glm::vec3, GameObject*>;
using OpId = uint32_t;

// Interns a name; the same name always gives the same id for the life of the process.
OpId OpIdOf(std::string_view name);

// For an operation called by name, whose number may come from outside (a scenario, a data file):
// true when `value` is finite and from `lo` to `hi`. Otherwise warns, naming the object and the
// operation, and the operation is to change nothing.
bool OpArgumentInRange(const Component& c, std::string_view op, float value, float lo, float hi);
// The same for a value that has a range but may be given beyond it (a volume): clamped into it;
// only a value that is not finite is refused, with the warning, as nullopt.
std::optional<float> OpArgumentClamped(const Component& c, std::string_view op, float value,
                                       float lo, float hi);
std::string_view OpNameOf(OpId id);
std::string DescribeOpValue(const OpValue& value);

struct OpEntry {
  OpId id;
  std::string_view name;
  int arity;
  // Returns false when the arguments do not fit the operation; `result` receives any value.
  bool (*call)(Component& self, std::span<const OpValue> args, OpValue& result);
  // True when every argument already holds its parameter's type: among overloads of one name
  // (LoadLevel(string, float), LoadLevel(int, float), LoadLevel(int)) an exact fit wins over
  // one that needs a conversion.
  bool (*exact)(std::span<const OpValue> args) = nullptr;
};

class OpTable {
 public:
  OpTable() = default;
  OpTable(std::initializer_list<OpEntry> entries) : entries_(entries) {}
  // A derived class's table: its base class's operations, then its own.
  OpTable(const OpTable& base, std::initializer_list<OpEntry> entries) : entries_(base.entries_) {
    entries_.insert(entries_.end(), entries);
  }
  // The one empty table, shared by every class without operations.
  static const OpTable& None();
  // The first entry of that name; overloads follow it in the table.
  const OpEntry* Find(OpId id) const {
    for (const auto& e : entries_)
      if (e.id == id) return &e;
    return nullptr;
  }
  const std::vector<OpEntry>& Entries() const { return entries_; }

 private:
  std::vector<OpEntry> entries_;
};

namespace ops_detail {

template <class T>
using Bare = std::remove_cvref_t<T>;

// Converts a loose argument (numbers from JSON arrive as int or float) into a parameter.
template <class P>
bool Convert(const OpValue& v, std::optional<Bare<P>>& out) {
  using B = Bare<P>;
  if constexpr (std::is_same_v<B, int>) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v); f && *f == static_cast<float>(static_cast<int>(*f)))
      return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    return false;
  } else if constexpr (std::is_same_v<B, float>) {
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    return false;
  } else if constexpr (std::is_same_v<B, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v); i && (*i == 0 || *i == 1)) return out = *i == 1, true;
    return false;
  } else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) {
    if (auto* s = std::get_if<std::string>(&v)) return out = B(*s), true;
    return false;
  } else if constexpr (std::is_same_v<B, glm::vec3>) {
    if (auto* p = std::get_if<glm::vec3>(&v)) return out = *p, true;
    return false;
  } else if constexpr (std::is_same_v<B, GameObject*>) {
    if (auto* o = std::get_if<GameObject*>(&v)) return out = *o, true;
    return false;
  } else {
    static_assert(sizeof(B) == 0, "unsupported named-operation parameter type");
  }
}

// GameObject& parameters arrive as GameObject* and must not be null.
template <class P>
struct Param {
  using Storage = std::optional<Bare<P>>;
  static bool Load(const OpValue& v, Storage& s) { return Convert<P>(v, s); }
  static decltype(auto) Get(Storage& s) { return *s; }
};
template <>
struct Param<GameObject&> {
  using Storage = std::optional<GameObject*>;
  static bool Load(const OpValue& v, Storage& s) { return Convert<GameObject*>(v, s) && *s; }
  static GameObject& Get(Storage& s) { return **s; }
};

template <class R>
OpValue Wrap(R&& r) {
  using B = Bare<R>;
  if constexpr (std::is_same_v<B, int> || std::is_same_v<B, float> || std::is_same_v<B, bool> ||
                std::is_same_v<B, std::string> || std::is_same_v<B, glm::vec3>) {
    return OpValue(std::forward<R>(r));
  } else if constexpr (std::is_same_v<B, GameObject*>) {
    return OpValue(r);
  } else {
    return OpValue{};
  }
}

template <class F>
struct MemFn;
template <class C, class R, class... A>
struct MemFn<R (C::*)(A...)> {
  using Class = C;
  using Ret = R;
  using Args = std::tuple<A...>;
  static constexpr int kArity = sizeof...(A);
};
template <class C, class R, class... A>
struct MemFn<R (C::*)(A...) const> : MemFn<R (C::*)(A...)> {};

template <auto Fn, class... A, size_t... I>
bool CallWith(Component& self, std::span<const OpValue> args, OpValue& result, std::tuple<A...>*,
              std::index_sequence<I...>) {
  using Traits = MemFn<decltype(Fn)>;
  using C = typename Traits::Class;
  if (args.size() != sizeof...(A)) return false;
  std::tuple<typename Param<A>::Storage...> storage;
  if (!(Param<A>::Load(args[I], std::get<I>(storage)) && ...)) return false;
  auto& obj = static_cast<C&>(self);
  if constexpr (std::is_void_v<typename Traits::Ret>) {
    (obj.*Fn)(Param<A>::Get(std::get<I>(storage))...);
    result = OpValue{};
  } else {
    result = Wrap((obj.*Fn)(Param<A>::Get(std::get<I>(storage))...));
  }
  return true;
}

template <class P>
bool HoldsExactly(const OpValue& v) {
  using B = Bare<P>;
  if constexpr (std::is_same_v<B, GameObject> || std::is_same_v<B, GameObject*>)
    return std::holds_alternative<GameObject*>(v);
  else if constexpr (std::is_same_v<B, std::string_view>)
    return std::holds_alternative<std::string>(v);
  else
    return std::holds_alternative<B>(v);
}

template <class... A, size_t... I>
bool ExactWith(std::span<const OpValue> args, std::tuple<A...>*, std::index_sequence<I...>) {
  return args.size() == sizeof...(A) && (HoldsExactly<A>(args[I]) && ...);
}

template <auto Fn>
bool Exact(std::span<const OpValue> args) {
  using Traits = MemFn<decltype(Fn)>;
  return ExactWith(args, static_cast<typename Traits::Args*>(nullptr),
                   std::make_index_sequence<Traits::kArity>{});
}

template <auto Fn>
bool Call(Component& self, std::span<const OpValue> args, OpValue& result) {
  using Traits = MemFn<decltype(Fn)>;
  return CallWith<Fn>(self, args, result, static_cast<typename Traits::Args*>(nullptr),
                      std::make_index_sequence<Traits::kArity>{});
}

}  // namespace ops_detail

// One row of a component's operation table: eng::Op<&SoundManager::Pause>("Pause").
template <auto Fn>
OpEntry Op(std::string_view name) {
  static_assert(ops_detail::MemFn<decltype(Fn)>::kArity <= 4, "operations take at most 4 args");
  return OpEntry{OpIdOf(name), name, ops_detail::MemFn<decltype(Fn)>::kArity, &ops_detail::Call<Fn>,
                 &ops_detail::Exact<Fn>};
}

}  // namespace eng
