/*
 * Reads and changes the shown flags and counts of the store's loaded spectra and concentration
 * lists for the records manager. Lookups by name search the loaded spectra first, then the
 * concentration lists. A record whose count is 0 counts as deleted, so ListRecordRows skips it,
 * and RemoveDeletedRecords later drops such loaded spectra for good. Every call that actually
 * alters a record raises the Loaded revision through NoteChanged, and calls that change nothing
 * leave it alone.
 */
#include "shell/model/record_manager_model.h"

#include <algorithm>

namespace {

template <typename Record>
Record* FindByName(std::list<Record>& records, const std::wstring& name) {
  // Returns the first match only, so later records with the same name are never reached through
  // this lookup.
  const auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.m_strName == name; });
  return it == records.end() ? nullptr : &*it;
}

template <typename Record>
void AppendRows(const std::list<Record>& records, int dataType, std::vector<RecordRow>& rows) {
  for (const Record& r : records)
    if (static_cast<int>(r.m_nType) == dataType && r.m_nCount > 0) rows.push_back({r.m_strName, r.m_crColor, r.m_bValid});
}

template <typename Record>
bool Hide(Record& record) {
  // Reports a change only when something differs, so deleting an already deleted record does not
  // raise the revision.
  const bool changed = record.m_nCount != 0 || record.m_bValid;
  record.m_nCount = 0;
  record.m_bValid = false;
  return changed;
}

}  // namespace

std::vector<RecordRow> ListRecordRows(const CSpectrumStore& store, int dataType) {
  std::vector<RecordRow> rows;
  AppendRows(store.m_vecLoaded, dataType, rows);
  AppendRows(store.m_vecSpectrumLists, dataType, rows);
  return rows;
}

std::optional<std::uint32_t> ApplyRowCheck(CSpectrumStore& store, const std::wstring& name, bool checked) {
  const auto apply = [&](auto& record) -> std::uint32_t {
    // The flag is written and the revision raised only when it differs, so the periodic pass does
    // not mark the store changed on every tick.
    if (record.m_bValid != checked) {
      record.m_bValid = checked;
      store.NoteChanged(StoreSlot::Loaded);
    }
    return checked ? record.m_crColor : kRecordCellWhite;
  };
  if (SpectrumSlot* loaded = FindByName(store.m_vecLoaded, name)) return apply(*loaded);
  if (SpectrumListRecord* list = FindByName(store.m_vecSpectrumLists, name)) return apply(*list);
  return std::nullopt;
}

void DeleteRecord(CSpectrumStore& store, int dataType, const std::wstring& name) {
  bool changed = false;
  for (SpectrumSlot& r : store.m_vecLoaded)
    if (r.m_strName == name && static_cast<int>(r.m_nType) == dataType) changed = Hide(r) || changed;
  // Concentration lists are matched by name alone, with no type check.
  if (dataType == kConcentrationDataType)
    for (SpectrumListRecord& r : store.m_vecSpectrumLists)
      if (r.m_strName == name) changed = Hide(r) || changed;
  if (changed) store.NoteChanged(StoreSlot::Loaded);
}

void RemoveDeletedRecords(CSpectrumStore& store) {
  // std::list::remove_if returns the number removed, so the revision is raised only when something
  // left.
  const size_t removed = store.m_vecLoaded.remove_if([](const SpectrumSlot& r) { return r.m_nCount == 0; });
  if (removed > 0) store.NoteChanged(StoreSlot::Loaded);
}
