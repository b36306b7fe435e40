// The config.ini sections the wizards and views read, each through the readers the program uses,
// with the values handed on as the program hands them: [Power] to the band check and the store's
// power integral, [Raman] to the incident-wavelength check, [RelIrradiance] through the sheet's,
// the view's and the colour view's readers (which must agree), [Concentration] into the store's
// concentration settings and its concentration computation. The input's last byte chooses the
// section; the rest is the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/concentration_settings.h"
#include "core/ini_file.h"
#include "core/integrate_band.h"
#include "core/rel_irradiance_settings.h"
#include "core/spectrum_store.h"
#include "fuzz/fuzz_input.h"
#include "views/model/rel_irra_settings.h"
#include "wizards/model/concentration_config.h"
#include "wizards/model/incident_wavelength.h"
#include "wizards/model/power_band.h"

namespace {

// The readers take a path: the input becomes a file in a folder of this process's own (in
// memory where the system has /dev/shm), removed at exit.
class InputFile {
 public:
  InputFile() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
    m_folder = base / ("lumvia_fuzz_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder, ec);
    m_path = m_folder / "config.ini";
  }
  ~InputFile() {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  // Plain system calls: a stream's buffer would be made and freed again for every input.
  const std::filesystem::path& Write(const std::string& bytes) {
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Require(fd >= 0);
    Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    Require(::close(fd) == 0);
    return m_path;
  }

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_path;
};

constexpr int kPixels = 128;

// The measuring store's grid: 300-800 nm.
const std::vector<double>& Grid() {
  static const std::vector<double> grid = [] {
    std::vector<double> made(kPixels);
    for (int i = 0; i < kPixels; ++i) made[i] = 300.0 + 500.0 * i / (kPixels - 1);
    return made;
  }();
  return grid;
}

// A store with the grid, a background, a reference and a current spectrum whose absorbance is
// finite everywhere.
CSpectrumStore& MeasuringStore() {
  static CNullLogSink log;
  static CSpectrumStore* store = [] {
    auto* made = new CSpectrumStore(log);
    const std::vector<double>& grid = Grid();
    std::vector<double> values(kPixels);
    const auto fill = [&](double level) {
      for (int i = 0; i < kPixels; ++i) values[i] = level + (i % 7);
      Require(made->SetSpectrum(grid.data(), values.data(), kPixels));
    };
    fill(100.0);
    Require(made->SaveBackground());
    fill(30000.0);
    Require(made->SaveReference());
    fill(9000.0);
    return made;
  }();
  return *store;
}

constexpr size_t kValueLimit = 255;     // the readers' 256-character buffers
constexpr size_t kConcTextLimit = 127;  // the concentration section's 128-character buffer

void Power(const std::filesystem::path& ini) {
  const PowerBandSettings stored = ReadPowerBandSettings(ini);
  Require(stored.nMethod >= 0 && stored.nMethod < PowerBandSettings::kMethodCount);
  Require(stored.strFrom.size() <= kValueLimit && stored.strTo.size() <= kValueLimit);
  const PowerBand band = CheckPowerBand(stored);
  if (band.problem != PowerBand::Problem::None) return;
  Require(std::isfinite(band.dFrom) && std::isfinite(band.dTo) && band.dFrom < band.dTo);
  CSpectrumStore& store = MeasuringStore();
  store.m_dIntegrateFrom = band.dFrom;
  store.m_dIntegrateTo = band.dTo;
  store.m_nIntegrateMethod = band.settings.nMethod;
  // The band over an irradiance on the store's grid, as the power view integrates it.
  static const std::vector<double> irradiance = [] {
    std::vector<double> values(kPixels);
    for (int i = 0; i < kPixels; ++i) values[i] = 1.0 + std::sin(i * 0.01);
    return values;
  }();
  const double power =
      IntegrateBand(Grid().data(), irradiance.data(), kPixels, IntegrationMethodFromCode(store.m_nIntegrateMethod),
                    store.m_dIntegrateFrom, store.m_dIntegrateTo);
  Require(std::isfinite(power));
}

void Raman(const std::filesystem::path& ini) {
  const std::wstring text = ReadIncidentWavelength(ini);
  Require(text.size() <= kValueLimit);
  if (const auto wavelength = ParseIncidentWavelength(text)) {
    Require(std::isfinite(*wavelength) && *wavelength > 0.0);
    MeasuringStore().m_dIncidentWavelength = *wavelength;
  }
}

void RelIrradiance(const std::filesystem::path& ini) {
  // The wizard sheet's reader, the relative-irradiance view's and the colour view's.
  const RelIrraSettings sheet = ReadRelIrraSettings(ini);
  RelIrradianceSettings view;
  CIniFile reader(ini, false);
  Require(ExchangeRelIrradianceSettings(reader, view));
  int colorMethod = 0;
  (void)reader.ExchangeInt(kRelIrradianceSection, L"CreateMethod", colorMethod, 0);
  Require(sheet.nCreateMethod == view.m_nCreateMethod && view.m_nCreateMethod == colorMethod);
  Require(sheet.strCalFile == view.m_strCalFile && sheet.strCalFile.size() <= kValueLimit);
  // The sheet takes "1" only; the view's flag reader takes the integer 1 ("01", "1x").
  if (sheet.bExportCalFile) Require(view.m_bExportCalFile);
}

// The concentration values go into the store's settings as the pages put them there (the model
// page's ConMethod, then the parameter page's values), and the store computes a concentration
// with them, with a standard curve of its own so that the curve's rules run as well.
enum class ConcPage { Method, BeerLambert, Range };

void Concentration(const std::filesystem::path& ini, ConcPage page) {
  CSpectrumStore& store = MeasuringStore();
  store.m_conc = ConcentrationSettings{};
  const int method = ReadConMethod(ini);
  if (method == kConcMethodBeerLambert) store.m_conc.m_bDirect = true;
  if (method == kConcMethodStandardCurve) store.m_conc.m_bDirect = false;
  switch (page) {
    case ConcPage::Method: {
      const ConcFitChoice fit = LoadConcFitChoice(ini);
      (void)fit;
      return;
    }
    case ConcPage::BeerLambert: {
      const ConcBeerLambertValues beer = LoadBeerLambert(ini, store.m_conc);
      for (const double value : {beer.m_dMolarExtinction, beer.m_dPathLength, beer.m_dWavelength})
        Require(std::isfinite(value));
      Require(beer.m_strCompound.size() <= kConcTextLimit && beer.m_strUnit.size() <= kConcTextLimit);
      break;
    }
    case ConcPage::Range: {
      const ConcRangeValues range = LoadConcRange(ini, store.m_conc);
      for (const double value :
           {range.m_dSingleWavelength, range.m_dAvgLo, range.m_dAvgHi, range.m_dIntLo, range.m_dIntHi})
        Require(std::isfinite(value));
      break;
    }
  }
  Require(store.m_conc.m_nSamplingInterval >= kMinConcSamplingMs);
  store.m_conc.m_dK0 = 0.5;
  store.m_conc.m_dK1 = 2.0;
  store.m_conc.m_dK2 = -0.25;
  double result = -7.0;
  if (store.ComputeConcentration(result)) Require(std::isfinite(result));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static InputFile input;
  FuzzedDataProvider provider(data, size);
  // One reader's part per input, the input's choice (each input then reaches only its own code).
  const int section = provider.ConsumeIntegralInRange<int>(0, 5);
  const std::filesystem::path& ini = input.Write(provider.ConsumeRemainingBytesAsString());
  switch (section) {
    case 0:
      Power(ini);
      break;
    case 1:
      Raman(ini);
      break;
    case 2:
      RelIrradiance(ini);
      break;
    case 3:
      Concentration(ini, ConcPage::Method);
      break;
    case 4:
      Concentration(ini, ConcPage::BeerLambert);
      break;
    default:
      Concentration(ini, ConcPage::Range);
      break;
  }
  return 0;
}
