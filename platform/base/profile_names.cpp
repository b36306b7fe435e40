/*
 * Maps a scope and a folded name to a number in an open-addressed table with linear probing; each
 * slot holds its name as an offset and length into one shared text that Add appends to, and the
 * table keeps at least twice as many slots as names, so Find always reaches a free slot and stops.
 */
#include "platform/base/profile_names.h"

#include <functional>
#include <utility>

namespace platform {
namespace {

size_t Hash(size_t scope, std::string_view name) {
  return std::hash<std::string_view>{}(name) ^ (scope * 0x9E3779B97F4A7C15u);
}

}  // namespace

ProfileNames::ProfileNames(size_t most) {
  // With no expected size the slots stay empty until the first Add, which is why Find checks for
  // that first.
  if (most > 0) Resize(most);
}

std::optional<size_t> ProfileNames::Find(size_t scope, std::string_view name) const {
  if (m_slots.empty()) return std::nullopt;
  for (size_t at = Hash(scope, name) & m_mask;; at = (at + 1) & m_mask) {
    const Slot& slot = m_slots[at];
    if (!slot.used) return std::nullopt;
    if (slot.scope == scope && NameOf(slot) == name) return slot.number;
  }
}

void ProfileNames::Add(size_t scope, std::string_view name, size_t number) {
  if (Find(scope, name)) return;
  // The first Add makes 8 slots; the fifth name (count 4) asks for 10, which Resize turns into 32
  // slots.
  if (2 * (m_count + 1) > m_slots.size()) Resize(2 * (m_count + 1));
  const Slot slot{true, scope, m_text.size(), name.size(), number};
  m_text += name;
  Place(slot);
  ++m_count;
}

void ProfileNames::Place(const Slot& slot) {
  size_t at = Hash(slot.scope, NameOf(slot)) & m_mask;
  while (m_slots[at].used) at = (at + 1) & m_mask;
  m_slots[at] = slot;
}

// At least twice as many slots as `most` names (so that a free one always ends a search), a
// power of two.
void ProfileNames::Resize(size_t most) {
  size_t size = 8;
  while (size < 2 * most) size *= 2;
  std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
  m_mask = size - 1;
  for (const Slot& slot : old)
    if (slot.used) Place(slot);
}

}  // namespace platform
