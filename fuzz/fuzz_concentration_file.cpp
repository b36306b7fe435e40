// The standard-curve file (".con") reader on any bytes; the write-then-read property (a curve
// written over any earlier file reads back as written: its texts, its count and the numbers its
// value texts state); and the writer's layout (its one-pass write leaves the bytes that writing
// each key in turn leaves, over any earlier file and for any names).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/base/number_text.h"
#include "platform/base/profile.h"
#include "platform/base/utf8.h"
#include "wizards/model/concentration_file.h"
#include "wizards/model/concentration_number.h"

namespace {

constexpr size_t kTextLength = 127;  // what the reader keeps of a text
constexpr size_t kMaxPoints = 8;
constexpr size_t kMaxEntries = 6;

// A text the file holds as it stands: no line break, no blank, tab or quote at either end, no
// longer than the reader keeps.
std::wstring PlainText(const std::string& bytes) {
  std::wstring text;
  for (const wchar_t c : platform::FromUtf8(bytes))
    if (c != L'\r' && c != L'\n') text.push_back(c);
  const auto edge = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'"' || c == L'\''; };
  if (text.size() > kTextLength) text.resize(kTextLength);
  while (!text.empty() && edge(text.back())) text.pop_back();
  const auto first = std::find_if_not(text.begin(), text.end(), edge);
  text.erase(text.begin(), first);
  return text;
}

void ReadAnyFile(const std::string& bytes) {
  const ConcCurveRead read = ReadConcCurveBytes(bytes);
  Require(static_cast<int>(read.m_points.size()) <= std::max(read.m_nNamedPoints.value_or(0), 0));
  for (const ConcPoint& point : read.m_points)
    Require(std::isfinite(point.dAbsorbance) && std::isfinite(point.dConcentration));
  for (const auto* text : {&read.m_strCompound, &read.m_strUnit, &read.m_strNote})
    Require(!*text || (*text)->size() <= kTextLength);
  (void)ConcCurveReadNote(read);
  (void)ConcCurveRefusal(read);
}

void WriteThenRead(FuzzedDataProvider& input) {
  ConcCurveFile curve;
  curve.m_strCompound = PlainText(input.ConsumeRandomLengthString(kTextLength + 8));
  curve.m_strUnit = PlainText(input.ConsumeRandomLengthString(32));
  curve.m_strNote = PlainText(input.ConsumeRandomLengthString(kTextLength + 8));
  const size_t points = input.ConsumeIntegralInRange<size_t>(0, kMaxPoints);
  for (size_t i = 0; i < points; ++i) {
    // Mostly numbers of a lab's size; now and then any double (their texts run to 300 digits).
    const bool any = input.ConsumeIntegralInRange<int>(0, 7) == 0;
    const double a = any ? input.ConsumeFloatingPoint<double>() : input.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
    const double c = any ? input.ConsumeFloatingPoint<double>() : input.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
    curve.m_points.push_back({a, c});
  }
  const std::string earlier = input.ConsumeRemainingBytesAsString();

  const ConcCurveRead read = ReadConcCurveBytes(ConcCurveFileBytes(earlier, curve));
  Require(read.m_strCompound == curve.m_strCompound);
  Require(read.m_strUnit == curve.m_strUnit);
  Require(read.m_strNote == curve.m_strNote);
  Require(read.m_nNamedPoints == static_cast<int>(points));
  Require(read.m_points.size() == points);
  // The number a value text states (ASCII, so its bytes read as its text does).
  const auto asWritten = [](double v) { return platform::ParseNumber(platform::ToUtf8(FormatConcNumber(v, true))); };
  for (size_t i = 0; i < points; ++i) {
    Require(read.m_points[i].dAbsorbance == asWritten(curve.m_points[i].dAbsorbance));
    Require(read.m_points[i].dConcentration == asWritten(curve.m_points[i].dConcentration));
  }
}

// Names from the file's own and from the input, plain or not.
std::wstring Name(FuzzedDataProvider& input, bool section) {
  static const wchar_t* const kSections[] = {L"File", L"Point 1", L"point 2", L"POINT 10"};
  static const wchar_t* const kKeys[] = {L"Data type", L"Compound", L"Points", L"Absorbance", L"Concentration"};
  if (input.ConsumeBool()) return platform::FromUtf8(input.ConsumeRandomLengthString(12));
  return section ? kSections[input.ConsumeIntegralInRange<size_t>(0, 3)]
                 : kKeys[input.ConsumeIntegralInRange<size_t>(0, 4)];
}

void OnePassLayout(FuzzedDataProvider& input) {
  // The entries view their texts, which are all made first (reserved, so that none moves).
  const size_t count = input.ConsumeIntegralInRange<size_t>(0, kMaxEntries);
  std::vector<std::wstring> texts;
  texts.reserve(3 * count);
  for (size_t i = 0; i < count; ++i) {
    texts.push_back(Name(input, true));
    texts.push_back(Name(input, false));
    texts.push_back(platform::FromUtf8(input.ConsumeRandomLengthString(16)));
  }
  std::vector<platform::ProfileEntry> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) entries.push_back({texts[3 * i], texts[3 * i + 1], texts[3 * i + 2]});
  const std::string earlier = input.ConsumeRemainingBytesAsString();
  std::string oneByOne = earlier;
  for (const platform::ProfileEntry& entry : entries)
    if (auto written = platform::ProfileBytesWith(oneByOne, entry.section, entry.key, entry.value))
      oneByOne = std::move(*written);
  Require(platform::ProfileBytesWithAll(earlier, entries) == oneByOne);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // One case per input, the input's choice.
  switch (input.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
      ReadAnyFile(input.ConsumeRemainingBytesAsString());
      break;
    case 1:
      WriteThenRead(input);
      break;
    default:
      OnePassLayout(input);
      break;
  }
  return 0;
}
