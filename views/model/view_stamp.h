#pragma once

#include <bit>
#include <cstdint>
#include <vector>

struct AcquisitionSettings;
class CSpectrometer;
class CSpectrumStore;

// What a view shows, reduced to a list of numbers: a view's refresh tick runs its data step and
// redraws the chart only when the stamp of this tick differs from the stamp of its last update.
// Each view declares what its data step reads (ViewInputs); the base adds what every view shows
// (unit, incident wavelength, the loaded records, cursor and visible range). Platform-free.

// What a data step reads, besides what every view shows.
enum class ViewInput : unsigned {
  CurrentSpectrum = 1u << 0,    // the store's spectrum counter and its nonlinearity correction
  Background = 1u << 1,         // the store's background
  Reference = 1u << 2,          // the reference and the net reference
  WhiteBoard = 1u << 3,
  RemoveBackground = 1u << 7,   // the control panel's "Remove Background Light"
  PeakDisplay = 1u << 8,        // the control panel's peak, FWHM and centre-wavelength flags
  IntegrationTime = 1u << 9,
  BlackbodyTemp = 1u << 10,
  Device = 1u << 11,            // the connection's state, handle and converter bits
};

// A set of ViewInput values.
class ViewInputs {
 public:
  constexpr ViewInputs() = default;
  constexpr ViewInputs(ViewInput input) : m_bits(static_cast<unsigned>(input)) {}  // NOLINT: a set of one
  constexpr bool Has(ViewInput input) const { return (m_bits & static_cast<unsigned>(input)) != 0; }
  constexpr ViewInputs operator|(ViewInputs other) const { return FromBits(m_bits | other.m_bits); }
  friend constexpr bool operator==(ViewInputs, ViewInputs) = default;

 private:
  static constexpr ViewInputs FromBits(unsigned bits) {
    ViewInputs inputs;
    inputs.m_bits = bits;
    return inputs;
  }
  unsigned m_bits = 0;
};

constexpr ViewInputs operator|(ViewInput a, ViewInput b) { return ViewInputs(a) | ViewInputs(b); }

class CViewStamp {
 public:
  void Clear() { m_values.clear(); }
  void Add(std::uint64_t value) { m_values.push_back(value); }
  void Add(int value) { m_values.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void Add(unsigned int value) { m_values.push_back(value); }
  void Add(bool value) { m_values.push_back(value ? 1 : 0); }
  // The exact bits: any change of the value changes the stamp.
  void Add(double value) { m_values.push_back(std::bit_cast<std::uint64_t>(value)); }
  bool Empty() const { return m_values.empty(); }
  friend bool operator==(const CViewStamp&, const CViewStamp&) = default;

 private:
  std::vector<std::uint64_t> m_values;
};

// Adds the values of the declared inputs. The connection and the settings may be null (no
// frame yet): their inputs then add a fixed value.
void AddViewInputs(CViewStamp& stamp, ViewInputs inputs, const CSpectrumStore& store, const CSpectrometer* connection,
                   const AcquisitionSettings* settings);

// Adds what every view shows from the store: the loaded records and the incident wavelength.
void AddCommonStoreInputs(CViewStamp& stamp, const CSpectrumStore& store);
