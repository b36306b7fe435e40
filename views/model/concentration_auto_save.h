#pragma once

#include <string>

#include "views/model/concentration_run.h"

// When the concentration view saves its samples by itself and which samples a save writes. A save
// is due each time the run's sample count reaches a multiple of the limit, and it writes every
// sample of the run that no file holds yet (a save by hand writes the whole run). A failed save
// keeps every sample and leaves its standing line until a save succeeds or the failure is cleared;
// sampling goes on meanwhile. Platform-free; user-interface thread.
class CConcentrationAutoSave {
 public:
  // The limit is kConcentrationAutoSaveSamples; tests set a small one.
  void SetLimit(int samples);
  int Limit() const { return m_nLimit; }

  // Whether the sample that made the run `count` samples long is due a save.
  bool IsDue(int count) const { return count >= m_nLimit && count % m_nLimit == 0; }
  // The first sample of the run that no file holds.
  int FirstUnsaved() const { return m_nSaved; }
  // Samples 0..count - 1 of the run are in a file now; a standing failure goes.
  void Saved(int count);
  // The save to `path` failed with `count` samples in the run; the line tells where and when the
  // next try comes (at the next multiple of the limit).
  void Failed(const std::wstring& path, int count);
  bool HasFailed() const { return !m_strFailure.empty(); }
  const std::wstring& FailureLine() const { return m_strFailure; }
  void ClearFailure() { m_strFailure.clear(); }
  // A new run: nothing of it is saved, nothing stands.
  void NewRun();

 private:
  int m_nLimit = kConcentrationAutoSaveSamples;
  int m_nSaved = 0;
  std::wstring m_strFailure;
};
