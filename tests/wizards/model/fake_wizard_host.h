/*
 * Stands in for the main frame, so wizard pages can be run without windows. Each setter stores its
 * value in a public field that tests set up and inspect directly, and panel updates and requested
 * header types are also recorded. One RecordingLogSink feeds the store, the connection and the run
 * log.
 */
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "tests/core/level_log_lines.h"
#include "wizards/model/wizard_host.h"

// A main frame for the wizards' tests: it keeps what the pages set and counts what they ask for.
// The connection is an unconnected one over the device library.
class CFakeWizardHost final : public IWizardHost {
 public:
  const AcquisitionSettings& Acquisition() const override { return m_settings; }
  // Each call replaces all the settings and counts one more panel update.
  void SetPanelValues(const AcquisitionSettings& values) override {
    m_settings = values;
    ++m_nPanelUpdates;
  }
  CSpectrumStore& Store() override { return m_store; }
  CSpectrometer& Connection() override { return m_connection; }
  RunState GetRunState() const override { return m_runState; }
  void SetRunState(RunState state) override { m_runState = state; }
  int NoUseWhiteBoard() const override { return m_nNoUseWhiteBoard; }
  void SetNoUseWhiteBoard(int value) override { m_nNoUseWhiteBoard = value; }
  const FileSettings& GetFileSettings() const override { return m_fileSettings; }
  // Records the type asked for and sets the store's header mode to 1 only when the file format is
  // WithHeader. Set m_fileSettings before the call to get the mode you want.
  std::wstring BuildFileHeader(SpectrumDataType type) override {
    m_headerTypes.push_back(type);
    m_store.m_nHeaderMode = m_fileSettings.m_nFileFormat == static_cast<int>(FileFormat::WithHeader) ? 1 : 0;
    return m_strHeader;
  }
  const std::filesystem::path& ConfigIni() const override { return m_configIni; }
  const std::wstring& RecordDir() const override { return m_strRecordDir; }
  ILogSink& RunLog() override { return m_log; }
  bool ExportCalFile() const override { return m_bExportCalFile; }
  void SetExportCalFile(bool on) override { m_bExportCalFile = on; }
  MeasureKind PendingKind() const override { return m_pendingKind; }
  void SetPendingKind(MeasureKind kind) override { m_pendingKind = kind; }
  // Indexes the list array by ToInt(kind), so every kind passed must map below
  // kViewNumberListCount.
  std::vector<int>& ViewNumbers(MeasureKind kind) override { return m_viewNumbers[static_cast<size_t>(ToInt(kind))]; }
  // The absolute irradiance view counts as open whenever its list of view numbers is non-empty.
  bool IsAbsIrradianceViewOpen() const override {
    return !m_viewNumbers[static_cast<size_t>(ToInt(MeasureKind::AbsIrradiance))].empty();
  }
  ColorSource GetColorSource() const override { return m_colorSource; }
  void SetColorSource(ColorSource source) override { m_colorSource = source; }
  const ColorOptions& GetColorOptions() const override { return m_colorOptions; }
  void SetColorOptions(const ColorOptions& options) override { m_colorOptions = options; }
  void SetColorCalFile(std::optional<std::wstring> file) override { m_colorCalFile = std::move(file); }
  void SetSetupCalibration(std::optional<CalibrationFactors> calibration) override {
    m_setupCalibration = std::move(calibration);
  }
  std::vector<ConcPoint>& ConcPoints() override { return m_concPoints; }

  // Declared before m_store and m_connection, which take it when built. Members are built in
  // declaration order, so moving it below them would hand them an unbuilt sink.
  RecordingLogSink m_log;
  CSpectrumStore m_store{m_log};
  CSpectrometer m_connection{m_log};
  AcquisitionSettings m_settings;
  int m_nPanelUpdates = 0;
  // The defaults a test gets unless it sets them: running, Reflectivity as the colour source, and
  // no pending kind.
  RunState m_runState = RunState::Run;
  int m_nNoUseWhiteBoard = 0;
  FileSettings m_fileSettings;
  std::wstring m_strHeader;
  std::vector<SpectrumDataType> m_headerTypes;
  std::filesystem::path m_configIni;
  std::wstring m_strRecordDir;
  bool m_bExportCalFile = false;
  MeasureKind m_pendingKind = MeasureKind::None;
  std::array<std::vector<int>, kViewNumberListCount> m_viewNumbers;
  ColorSource m_colorSource = ColorSource::Reflectivity;
  ColorOptions m_colorOptions;
  std::optional<std::wstring> m_colorCalFile;
  std::optional<CalibrationFactors> m_setupCalibration;
  std::vector<ConcPoint> m_concPoints;
};
