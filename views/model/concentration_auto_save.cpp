#include "views/model/concentration_auto_save.h"

#include <algorithm>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

void CConcentrationAutoSave::SetLimit(int samples) {
  m_nLimit = std::max(samples, 1);
}

void CConcentrationAutoSave::Saved(int count) {
  m_nSaved = std::max(m_nSaved, count);
  m_strFailure.clear();
}

void CConcentrationAutoSave::Failed(const std::wstring& path, int count) {
  // The next try comes at the next multiple of the limit (a save put off past one, while an
  // export was under way, fails between two multiples).
  const int next = (std::max(count, 0) / m_nLimit + 1) * m_nLimit;
  m_strFailure = platform::FormatW(LoadResString(IDS_CONC_AUTOSAVE_FAILED), path, count, next);
}

void CConcentrationAutoSave::NewRun() {
  m_nSaved = 0;
  m_strFailure.clear();
}
