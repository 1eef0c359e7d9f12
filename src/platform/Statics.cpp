/*
 * Keeps named getters in one process-wide table, in order of first registration, with a linear
 * search by name on registering.
 */
#include "platform/Statics.h"

namespace eng {
namespace {

// Built on first use, so registering during static initialisation also works.
std::vector<std::pair<std::string, Statics::Getter>>& Table() {
  static std::vector<std::pair<std::string, Statics::Getter>> table;
  return table;
}

}  // namespace

void Statics::Register(std::string_view name, Getter getter) {
  for (auto& [n, g] : Table()) {
    if (n == name) {
      g = std::move(getter);
      return;
    }
  }
  Table().emplace_back(std::string(name), std::move(getter));
}

const std::vector<std::pair<std::string, Statics::Getter>>& Statics::All() {
  return Table();
}
void Statics::Clear() {
  Table().clear();
}

}  // namespace eng
