#pragma once

// Forced answers of two device-library calls, for the answers the stand-in library never gives
// (a device may answer anything). The test program defines SPConfig and SPReadDoubleCCD itself
// (library_answers.cpp); they call the library's own functions unless a scope below is alive.
// One scope of each kind at a time.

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
