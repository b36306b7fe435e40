#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/spectrum_store.h"

// The rules of the records manager, the list of the spectra loaded from files with a show box per
// row and Delete. Rows name their record by its path; the loaded spectra come first, then the
// concentration lists, each in store order. Every change of a shown flag or a deletion raises the
// store's Loaded revision, so every view (also one hidden meanwhile) updates its curves at its
// next refresh. Platform-free; user-interface thread, like the store's records.

inline constexpr std::uint32_t kRecordCellWhite = 0xFFFFFF;
// The data type whose records are the concentration lists.
inline constexpr int kConcentrationDataType = static_cast<int>(SpectrumDataType::Concentration);

struct RecordRow {
  std::wstring name;
  std::uint32_t color = 0;  // the record's curve colour, 0x00BBGGRR
  bool shown = false;
};

// The rows of the records of `dataType` that are not deleted.
std::vector<RecordRow> ListRecordRows(const CSpectrumStore& store, int dataType);

// One row's pass of the periodic check: the row's record (the first loaded spectrum of that name,
// else the first concentration list) takes the row's check state as its shown flag. Returns the
// colour the row's colour cell shows (the record's colour while shown, white while hidden), or
// none when no record has that name.
std::optional<std::uint32_t> ApplyRowCheck(CSpectrumStore& store, const std::wstring& name, bool checked);

// Delete: every record of that name in the list the type names (the concentration lists for the
// concentration type, and the loaded spectra of that type) gets count 0 and is hidden.
void DeleteRecord(CSpectrumStore& store, int dataType, const std::wstring& name);

// When the manager closes: the loaded spectra deleted meanwhile leave the store (the others keep
// their order); deleted concentration lists stay, with count 0.
void RemoveDeletedRecords(CSpectrumStore& store);
