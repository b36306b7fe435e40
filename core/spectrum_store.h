#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/calibration_checks.h"
#include "core/concentration_settings.h"
#include "core/integrate_band.h"
#include "core/ratio_reference.h"
#include "core/rel_irradiance_settings.h"
#include "core/spectrum_data_type.h"
#include "core/spectrum_file.h"
#include "core/spectrum_file_result.h"
#include "core/spectrum_list_record.h"
#include "core/spectrum_slot.h"
#include "core/table_span.h"
#include "platform/base/log_sink.h"

// The program's one store of spectra, owned by value by the main frame: the current spectrum,
// the fixed spectra the derived quantities need (background, reference, net reference, white
// board, standard lamp, calibration result, absolute irradiance, save buffer), the spectra loaded
// from files, the data-type names and extensions, the store flags and a few parameters that the
// wizard pages leave for the views.
//
// Threads. The acquisition thread calls SetSpectrum while the user-interface thread reads. The
// current spectrum, its counter and its settings number are therefore private and guarded by one
// mutex: SetSpectrum overwrites the preallocated arrays under it (no allocation), and every reader
// copies one consistent snapshot out under it and computes on the copy after releasing it. The
// intensity scale, which SetSpectrum reads, is atomic. Every other member and operation belongs to
// the user-interface thread, and other parts of the program read and write those members directly.
//
// Loaded spectra live in std::list, so a record's address stays valid while more files are
// loaded and while other records are removed; the views and the record manager keep pointers.
//
// Buffers handed in are copied, never kept. Output buffers must hold MAX_SPECTRUM_POINTS values.
//
// Revisions. Each fixed slot and the loaded spectra carry a revision that every setter of the
// store raises (the current spectrum has its counter), so a reader that remembers it can tell
// whether the slot changed. A part that writes one of those members directly (a loaded record's
// shown flag, a slot filled in place) calls NoteChanged for it.

// The parts of the store that carry a revision.
enum class StoreSlot : int {
  Background = 0,
  Reference,
  NetReference,
  WhiteBoard,
  StandardLamp,
  CalibrationResult,
  SaveBuffer,
  Loaded,  // m_vecLoaded and m_vecSpectrumLists
};
inline constexpr int kStoreSlotCount = 8;

class CSpectrumStore {
 public:
  // The run-log line written when the current spectrum's arrays cannot be allocated at
  // construction. The store logs it (level -1) itself; the shell, after building the store,
  // checks HasCurrentArrays() and when it is false shows this same text in a "Note" message box
  // owned by the main window (so that the message box does not log it a second time).
  static constexpr std::wstring_view kAllocateMemoryFailText = L"Allocate memory fail !";

  // Counts at or above this value are corrected by the nonlinearity correction.
  static constexpr double NONLINEAR_THRESHOLD = 40000.0;
  static constexpr int NONLINEAR_COEFFICIENTS = 6;

  // Builds the store: current spectrum of MAX_SPECTRUM_POINTS points with x = 0.25 * i and
  // y = 0, every other slot without arrays, the type names in the current interface language.
  // The sink receives the construction failure line; the store keeps the reference, so the sink
  // must outlive it.
  explicit CSpectrumStore(ILogSink& log);
  ~CSpectrumStore() = default;
  CSpectrumStore(const CSpectrumStore&) = delete;
  CSpectrumStore& operator=(const CSpectrumStore&) = delete;

  // queries on the current spectrum (any thread)

  // The current spectrum's lowest and highest wavelength, which tables and calibrations are
  // checked against (every wavelength before a grid is held).
  TableSpan CurrentRange() const;
  // False only after a failed construction: the store then holds no current spectrum, stores
  // nothing and every read returns 0 points.
  bool HasCurrentArrays() const;
  // The number of spectra stored with SetSpectrum so far (also the grid set-up at connect). A
  // reader that remembers it can tell whether a new spectrum has arrived.
  std::uint64_t GetSpectrumCount() const;
  // The current spectrum's point count.
  int GetCurrentCount() const;
  // Copies the current spectrum as stored (scaled, neither dark- nor nonlinearity-corrected):
  // wavelengths into pX and values into pY (either may be null), its count, and, when
  // pSpectrumCount is given, the counter value of that same spectrum. All from one moment.
  [[nodiscard]] bool SnapshotCurrent(double* pX, double* pY, int& nCount,
                                     std::uint64_t* pSpectrumCount = nullptr) const;
  // The spectrometer's settings number (CSpectrometer::GetSettingsNumber) under which every scan
  // of the current values was measured; none for values stored without one (the construction
  // values, a spectrum given by other code).
  std::optional<unsigned> CurrentSettingsNumber() const;

  // The revision of a slot: raised by every change the store makes to it (user-interface thread).
  std::uint64_t GetRevision(StoreSlot slot) const { return m_anRevisions[static_cast<size_t>(slot)]; }
  // Raises the revision of a slot written directly.
  void NoteChanged(StoreSlot slot) { ++m_anRevisions[static_cast<size_t>(slot)]; }

  // the current-spectrum path

  // Replaces the current spectrum. Wavelengths (pX) and values (pY) may each be null: null
  // wavelengths keep the grid, null values keep the values. Values are multiplied by the
  // intensity scale when it is not 1. The count becomes nCount and the counter grows by one.
  // A count below 0 or above MAX_SPECTRUM_POINTS is refused: false, nothing changes.
  // `settingsNumber` goes with the values (see CurrentSettingsNumber): given values take it, none
  // when it is not given; wavelengths alone keep the number of the values they keep.
  // Called by the acquisition thread (values only) and by the grid set-up (wavelengths only).
  [[nodiscard]] bool SetSpectrum(const double* pX, const double* pY, int nCount,
                                 std::optional<unsigned> settingsNumber = std::nullopt);
  // Copies the current spectrum out (pX may be null), nonlinearity-corrected when the
  // correction is on and six coefficients are held. User-interface thread.
  [[nodiscard]] bool GetSpectrum(double* pX, double* pY, int& nCount) const;
  // As GetSpectrum, with the background subtracted first when one is saved (over the points
  // that both the current spectrum and the background hold), so the correction threshold tests
  // the dark-corrected value. The second form subtracts a view's own background (none: nothing
  // is subtracted) in place of the store's.
  [[nodiscard]] bool GetDarkCorrectedSpectrum(double* pX, double* pY, int& nCount) const;
  [[nodiscard]] bool GetDarkCorrectedSpectrum(const SpectrumSlot& background, double* pX, double* pY,
                                              int& nCount) const;

  // fixed spectra (user-interface thread)

  // Current spectrum (as stored) -> background, and also into the save buffer; sets
  // m_bBackgroundSaved; recomputes the net reference when a reference is held.
  [[nodiscard]] bool SaveBackground();
  // Current spectrum (as stored) -> reference, and also into the save buffer; sets
  // m_bReferenceSaved; recomputes the net reference when a background is held.
  [[nodiscard]] bool SaveReference();
  // Reference - background -> net reference, over the points both hold; sets m_bNetReference.
  // Without both saved flags nothing changes and the result is true.
  [[nodiscard]] bool ComputeNetReference();
  // Copy points into the save buffer, the calibration-result slot or the absolute-irradiance
  // slot. Counts outside 0 .. MAX_SPECTRUM_POINTS, or null arrays with points, are refused.
  [[nodiscard]] bool SetSaveData(const double* pX, const double* pY, int nCount);
  [[nodiscard]] bool SetCalibrationResult(const double* pX, const double* pY, int nCount);
  // Copies c0 .. c5 and sets m_nNonlinearCount to 6.
  void SetNonlinearCoefficients(std::span<const double, NONLINEAR_COEFFICIENTS> coefficients);
  // Appends a spectrum loaded from the file `name` (its full path). False when that path is
  // already loaded (exact, case-sensitive comparison; the earlier entry stays), or when the
  // count is outside 1 .. MAX_SPECTRUM_POINTS (0 marks a deleted entry) or the arrays are null.
  [[nodiscard]] bool AddLoadedSpectrum(SpectrumDataType type, const std::wstring& name, const double* pX,
                                       const double* pY, int nCount);

  // standard lamp and white board (user-interface thread)

  // Resample a table of n points (lamp irradiance, or board reflectivity as fractions) onto
  // the current wavelength grid with a natural cubic spline, into m_standardLamp or m_whiteBoard.
  // A table of fewer than 2 points, with wavelengths that do not strictly ascend, with values
  // that are not finite, or whose spline is not finite at a grid wavelength (values near the ends
  // of the double range), is refused: false, the slot unchanged; so is a lamp table with a value
  // of 0 or below in the rows the grid is resampled from (TableProblemOf). The table's first and
  // last wavelength go to m_standardLampTable or m_whiteBoardTable. A file's table refused so is
  // named with its reason (LoadSpectrumFile).
  [[nodiscard]] bool LoadStandardLamp(const double* pX, const double* pY, int n);
  [[nodiscard]] bool LoadWhiteBoard(const double* pX, const double* pY, int n);

  // spectrum and report files (user-interface thread)
  //
  // The file form is in spectrum_file.h. Writers replace an existing file only when every write
  // and the close succeeded. A result that asks for a message (SpectrumFileMessage) has already
  // been written to the run log at level -1; the caller only shows it in a "Note" box.
  // Readers look for a header when m_nHeaderMode is not 0 and stop at MAX_SPECTRUM_POINTS points
  // (MAX_SPECTRUM_LIST_POINTS for a list), keeping the first ones (the TooManyPoints report).
  // Given `fileBytes`, a reader takes them as the file's bytes and does not open `path`, which
  // is still the name the spectrum is known by.

  // Writes the save buffer with the decimals of `type`, which go into m_nSaveDecimals, and the X
  // values with `xDecimals`: 3 for wavelengths in nm, more for a finer unit.
  [[nodiscard]] SpectrumFileResult SaveSpectrumFile(const std::wstring& path, std::wstring_view header,
                                                    SpectrumDataType type,
                                                    int xDecimals = SPECTRUM_WAVELENGTH_DECIMALS);
  // Writes the points with m_nSaveDecimals decimals (wavelengths with 3); the header and "[END]" only when
  // m_nHeaderMode is 1. Null arrays with points, or a negative count, are CannotWrite.
  [[nodiscard]] SpectrumFileResult WriteSpectrumFile(const std::wstring& path, std::wstring_view header,
                                                     const double* pX, const double* pY, int nCount) const;
  [[nodiscard]] SpectrumFileResult WriteTextFile(const std::wstring& path, std::wstring_view text) const;
  // Called by the writers with the folder of the file they are about to write when that folder
  // does not exist, so the owner can make its own folders again (the main frame: the data folder
  // and its Record folder, removed while the program runs). None by default. A write that still
  // fails reports the system's reason (SpectrumFileResult::m_cause).
  std::function<void(const std::filesystem::path& folder)> m_onMissingFolder;

  // Reads a file of the expected type into the store: types 0 to 5 and 10 join the loaded spectra
  // (a path already loaded keeps its entry, and the result is still Ok; a file of two points or
  // more all at one wavelength is EqualWavelengths); a standard lamp (6) is resampled into
  // m_standardLamp (its path into m_strStandardLampFile) and listed as type 4; a white board (7)
  // is resampled into m_whiteBoard; a calibration result (8) goes into m_calResult; other types
  // are NotLoadable.
  // A header naming another type refuses the file.
  [[nodiscard]] SpectrumFileResult LoadSpectrumFile(const std::wstring& path, SpectrumDataType type,
                                                    std::optional<std::string_view> fileBytes = std::nullopt);
  // Reads a file into the caller's slot (its arrays grown to MAX_SPECTRUM_POINTS values): name,
  // points, count, and the type the header names last. No type is refused. A missing or
  // unreadable file leaves the slot as it was.
  [[nodiscard]] SpectrumFileResult ReadSpectrumFile(const std::wstring& path, SpectrumSlot& slot,
                                                    std::optional<std::string_view> fileBytes = std::nullopt) const;
  // Reads a concentration file into m_vecSpectrumLists; a path already listed is only shown again
  // (m_bValid). A header naming another type refuses the file.
  [[nodiscard]] SpectrumFileResult LoadSpectrumList(const std::wstring& path, SpectrumDataType type,
                                                    std::optional<std::string_view> fileBytes = std::nullopt);

  // derived quantities (user-interface thread)
  //
  // Each takes one snapshot of the current values and computes on it, over the net
  // reference's points (as far as the background holds points), with the net reference's
  // wavelengths. Note the argument order: values first, then wavelengths. Without a valid net
  // reference the count is 0 and the result false. In what follows S is the current value, D the
  // background, N the net reference and W the white board at one index.

  // The store's background, net reference and white board as a ratio view keeps them, each with
  // exactly its own points (none for one the store does not hold).
  RatioReference CurrentRatioReference() const;
  // The store's background alone, so copied (no points without a saved background): what a view
  // that keeps its own background takes when it is made and when the user saves a background with
  // it in front.
  SpectrumSlot CurrentBackground() const;
  // The store's reference less `background` over the points both hold, with the reference's
  // wavelengths: the net reference a view renews its own with, against its own background. No
  // points without a saved reference or without background points.
  SpectrumSlot NetReferenceAgainst(const SpectrumSlot& background) const;
  // Each of the three ratios against the store's background, net reference and white board, or
  // against a view's own (`against`).
  //
  // Absorbance -log10((S - D) / N) in single precision (the ratio and the logarithm are each
  // rounded to float); 0 where N = 0, where the ratio is not above 0, or where the float ratio
  // leaves the float range (the logarithm would be infinite).
  [[nodiscard]] bool GetAbsorbance(double* pValue, double* pWave, int& nCount) const;
  [[nodiscard]] bool GetAbsorbance(const RatioReference& against, double* pValue, double* pWave, int& nCount) const;
  // Transmissivity (S - D) / N * 100 in %, 0 where N = 0. Test-file case first: when exactly one
  // spectrum is loaded and its name holds "Twtest" past its first character, that spectrum's own
  // points are returned unchanged and m_bTestFile is set.
  [[nodiscard]] bool GetTransmissivity(double* pValue, double* pWave, int& nCount);
  [[nodiscard]] bool GetTransmissivity(const RatioReference& against, double* pValue, double* pWave, int& nCount);
  // Reflectivity W * (S - D) / N * 100 in %, against the white board's known reflectance;
  // 0 where N = 0 or W = 0, and beyond the white board's points. Needs a white board as well.
  [[nodiscard]] bool GetReflectivity(double* pValue, double* pWave, int& nCount) const;
  [[nodiscard]] bool GetReflectivity(const RatioReference& against, double* pValue, double* pWave, int& nCount) const;
  // The concentration from the current absorbance and m_conc: Beer-Lambert A / (e * l) at the
  // point nearest m_dWave, or the standard curve k0 + k1*v + k2*v^2 of the value v taken by
  // m_nDealMethod. False, with `result` untouched, when no value can be computed: no absorbance
  // point, no point within 1000 nm of the Beer-Lambert wavelength, e * l = 0, an empty averaging
  // band, an unknown deal method, or a result that is not finite. The absorbance is against the
  // store's net reference, or against a view's own (`against`).
  [[nodiscard]] bool ComputeConcentration(double& result);
  [[nodiscard]] bool ComputeConcentration(const RatioReference& against, double& result);

  // members read and written directly by the rest of the program (user-interface thread)

  std::list<SpectrumSlot> m_vecLoaded;  // spectra loaded from files, in loading order
  SpectrumSlot m_background;
  SpectrumSlot m_reference;
  SpectrumSlot m_netReference;
  SpectrumSlot m_whiteBoard;    // reflectivity as a fraction (1.0 = 100 %) on the current grid
  SpectrumSlot m_standardLamp;  // lamp irradiance on the current grid
  SpectrumSlot m_calResult;     // irradiance-calibration factors per pixel
  // The wavelengths of the table last resampled into m_standardLamp and m_whiteBoard, whose end
  // cubics the resampling continues beyond them; every wavelength for a slot filled otherwise.
  TableSpan m_standardLampTable;
  TableSpan m_whiteBoardTable;
  // The path of the standard-lamp file last resampled into m_standardLamp (the name of its
  // loaded record); empty for a table given otherwise.
  std::wstring m_strStandardLampFile;
  SpectrumSlot m_saveBuffer;                         // what the next spectrum-file save writes
  std::list<SpectrumListRecord> m_vecSpectrumLists;  // concentration files loaded as lists
  std::array<std::wstring, SPECTRUM_DATA_TYPE_COUNT> m_astrTypeName;
  std::array<std::wstring, SPECTRUM_DATA_TYPE_COUNT> m_astrTypeExt;
  bool m_bReferenceSaved = false;
  bool m_bBackgroundSaved = false;
  bool m_bNetReference = false;
  bool m_bNonlinearCorrection = false;
  int m_nHeaderMode = 0;  // 1: spectrum files carry a header
  ConcentrationSettings m_conc;
  // Factor applied to every stored spectrum (the device's intensity factor, set at connect).
  // Atomic because the acquisition thread reads it in SetSpectrum.
  std::atomic<int> m_nIntensityScale{1};
  int m_nSaveDecimals = 1;  // decimals of the values in a written spectrum file
  bool m_bTestFile = false;
  double m_dIncidentWavelength = 785.0;  // nm, Raman incident wavelength
  double m_dIntegrateFrom = 0.0;         // nm, power integration range
  double m_dIntegrateTo = 0.0;
  int m_nIntegrateMethod = 0;  // IntegrationMethod code of the power integral
  // The relative-irradiance set-up of the last finished wizard (none before one), which a new
  // relative-irradiance view takes over config.ini's section (that write may have failed).
  std::optional<RelIrradianceSettings> m_relIrradianceSetup;
  std::array<double, NONLINEAR_COEFFICIENTS> m_adNonlinear{};
  int m_nNonlinearCount = 0;  // 6 when the device supplied its coefficients

 private:
  // Copies the current spectrum into a fixed slot (arrays already allocated), under the lock.
  void CopyCurrentInto(SpectrumSlot& slot) const;
  // Corrects y[0 .. n-1] in place when the correction is on and six coefficients are held.
  void ApplyNonlinearCorrection(double* pY, int n) const;
  [[nodiscard]] bool CopyIntoFixedSlot(SpectrumSlot& slot, const double* pX, const double* pY, int nCount);
  // Resamples a lamp (`positive`: its values must be above 0 where the device measures) or board
  // table into `slot`; the problem that refused it, the slot unchanged, or none.
  [[nodiscard]] TableProblem ResampleInto(SpectrumSlot& slot, TableSpan& table, const double* pX, const double* pY,
                                          int n, bool positive);
  // LoadStandardLamp or LoadWhiteBoard by type, with the problem that refused the table.
  [[nodiscard]] TableProblem LoadTable(SpectrumDataType type, const double* pX, const double* pY, int n);
  // Copies the first n current values (n <= MAX_SPECTRUM_POINTS) under the lock.
  [[nodiscard]] bool CopyCurrentValues(double* pY, int n) const;
  // The store's background, net reference and white board, null for one it does not hold.
  const SpectrumSlot* HeldBackground() const { return m_bBackgroundSaved ? &m_background : nullptr; }
  const SpectrumSlot* HeldNetReference() const { return m_bNetReference ? &m_netReference : nullptr; }
  const SpectrumSlot* HeldWhiteBoard() const { return m_whiteBoard.HasArrays() ? &m_whiteBoard : nullptr; }
  // The current spectrum less `dark` (null: as read), nonlinearity-corrected.
  [[nodiscard]] bool DarkCorrectedAgainst(const SpectrumSlot* dark, double* pX, double* pY, int& nCount) const;
  // The points the ratio quantities run over: the net reference's, limited to the background's.
  // 0 without a net reference.
  static int RatioPointCount(const SpectrumSlot& dark, const SpectrumSlot* net);
  // The three ratios and the concentration against a background, a net reference and a white
  // board (null: none).
  [[nodiscard]] bool AbsorbanceAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, double* pValue, double* pWave,
                                       int& nCount) const;
  [[nodiscard]] bool TransmissivityAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, double* pValue,
                                           double* pWave, int& nCount);
  [[nodiscard]] bool ReflectivityAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, const SpectrumSlot* board,
                                         double* pValue, double* pWave, int& nCount) const;
  [[nodiscard]] bool ConcentrationAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, double& result);
  // Writes the bytes of a file for the writers below: CannotWrite, with the system's reason, when
  // that fails.
  [[nodiscard]] SpectrumFileResult WriteFileBytes(const std::wstring& path, std::string_view bytes) const;
  // The writer of SaveSpectrumFile and WriteSpectrumFile.
  [[nodiscard]] SpectrumFileResult WritePoints(const std::wstring& path, std::wstring_view header, const double* pX,
                                               const double* pY, int nCount, int xDecimals) const;
  // Writes the run-log line of a file result that asks for a message, and hands the result on.
  SpectrumFileResult Logged(SpectrumFileResult result) const;
  // Whether a loaded spectrum has the name `name` (exact, case-sensitive comparison).
  bool IsLoaded(const std::wstring& name) const;

  ILogSink& m_log;
  std::array<std::uint64_t, kStoreSlotCount> m_anRevisions{};

  // Absorbance buffers of ComputeConcentration, allocated on its first call.
  std::vector<double> m_concWave;
  std::vector<double> m_concValue;

  // Guards m_current, m_nSpectrumCount and m_nCurrentSettings.
  mutable std::mutex m_currentMutex;
  SpectrumSlot m_current;
  std::uint64_t m_nSpectrumCount = 0;
  std::optional<unsigned> m_nCurrentSettings;
};
