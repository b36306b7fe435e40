#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Folded profile names, each in a scope (the sections of a file, or the keys of one section), with
// a number each: one open-addressed table and one text of all the names, sized at the start for
// the names its user expects (it grows past that as need be), instead of a map node and a string
// per name.
class ProfileNames {
 public:
  // Room for `most` names before it grows.
  explicit ProfileNames(size_t most = 0);

  // The number of the name in the scope, if it is there.
  std::optional<size_t> Find(size_t scope, std::string_view name) const;
  // Adds the name with its number unless the scope holds it already (the first one counts).
  void Add(size_t scope, std::string_view name, size_t number);

 private:
  struct Slot {
    bool used = false;
    size_t scope = 0;
    size_t offset = 0;  // the name in m_text
    size_t length = 0;
    size_t number = 0;
  };
  std::string_view NameOf(const Slot& slot) const { return std::string_view(m_text).substr(slot.offset, slot.length); }
  void Place(const Slot& slot);
  void Resize(size_t most);

  std::vector<Slot> m_slots;
  size_t m_mask = 0;
  size_t m_count = 0;
  std::string m_text;
};

}  // namespace platform
