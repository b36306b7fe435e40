#pragma once

// Forced answers of device-library calls, for the answers the stand-in library never gives (a
// device may answer anything). The test program defines SPConfig, SPReadDoubleCCD, SPGetCCDInfo
// and SPReadNLCalData itself (library_answers.cpp); they call the library's own functions unless
// a scope below is alive. One scope of each kind at a time.

#include <functional>

// SPConfig answers `answer` without reaching the library.
class CScopedConfigAnswer {
 public:
  explicit CScopedConfigAnswer(int answer);
  ~CScopedConfigAnswer();
  CScopedConfigAnswer(const CScopedConfigAnswer&) = delete;
  CScopedConfigAnswer& operator=(const CScopedConfigAnswer&) = delete;
};

// SPReadDoubleCCD reads through the library (so the buffer is filled and the call traced) and
// then answers `count`.
class CScopedReadCount {
 public:
  explicit CScopedReadCount(int count);
  ~CScopedReadCount();
  CScopedReadCount(const CScopedReadCount&) = delete;
  CScopedReadCount& operator=(const CScopedReadCount&) = delete;
};

// The next SPReadDoubleCCD runs `action` once the library has taken the scan and before it
// answers: something that happens while a read is pending (a new configuration). The action
// runs on the reading thread; it may call the library.
class CScopedDuringRead {
 public:
  explicit CScopedDuringRead(std::function<void()> action);
  ~CScopedDuringRead();
  CScopedDuringRead(const CScopedDuringRead&) = delete;
  CScopedDuringRead& operator=(const CScopedDuringRead&) = delete;
};

// The `call`-th SPGetCCDInfo call (counted from 1 after the scope began) answers the detector
// figures `first`, `second`, 0 without reaching the library; the others reach it. Stands for a
// device whose figures change between two reads.
class CScopedCcdAnswer {
 public:
  CScopedCcdAnswer(int call, int first, int second);
  ~CScopedCcdAnswer();
  CScopedCcdAnswer(const CScopedCcdAnswer&) = delete;
  CScopedCcdAnswer& operator=(const CScopedCcdAnswer&) = delete;
};

// SPReadNLCalData reads through the library and, when the library succeeds, reports `count`
// coefficients.
class CScopedNonlinearCount {
 public:
  explicit CScopedNonlinearCount(int count);
  ~CScopedNonlinearCount();
  CScopedNonlinearCount(const CScopedNonlinearCount&) = delete;
  CScopedNonlinearCount& operator=(const CScopedNonlinearCount&) = delete;
};
