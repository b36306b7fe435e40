#pragma once

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/wizards/model/fake_wizard_host.h"
#include "wizards/concentration_wizard.h"
#include "wizards/prop_sheet.h"

// A wizard page's world for window tests: the fake host on a temporary data folder (config.ini,
// Record/), the stand-in library reset to its virtual clock, and the simulated device connected
// with its wavelength grid in the store. TakeScan reads one scan of the current scene into the
// store's current spectrum, as the acquisition thread does.
// The sheet's buttons as (Back, Next, Finish) enabled.
inline constexpr WizardButtons kBack{true, false, false};
inline constexpr WizardButtons kNext{true, true, false};
inline constexpr WizardButtons kFinish{true, false, true};

class PageTestBase : public testing::Test {
 protected:
  // The buttons once the posted states have run (also on a busy machine).
  static WizardButtons Shown(CPropSheet& sheet) {
    HandlePostedEvents();
    return sheet.GetWizardButtons();
  }
  // Types the text into the edit and presses Return in it.
  static void PressEnter(wxTextCtrl* edit, const wchar_t* text) {
    edit->ChangeValue(text);
    wxCommandEvent event(wxEVT_TEXT_ENTER, edit->GetId());
    event.SetEventObject(edit);
    event.SetString(text);
    edit->ProcessWindowEvent(event);
  }

  void SetUp() override {
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    m_host.m_configIni = m_dir / "config.ini";
    m_host.m_strRecordDir = (m_dir / "Record").wstring();
    std::filesystem::create_directories(m_dir / "Record");
    ASSERT_NE(m_host.m_connection.Connect(SIMULATED_DEVICE_ID), 0u);
    const int pixels = m_host.m_connection.GetInfo().PixelCount();
    std::vector<double> grid(static_cast<size_t>(pixels));
    for (int pixel = 1; pixel <= pixels; ++pixel)
      grid[static_cast<size_t>(pixel - 1)] = SPPixelToWaveLength(m_host.m_connection.GetHandle(), pixel);
    ASSERT_TRUE(m_host.m_store.SetSpectrum(grid.data(), nullptr, pixels));
  }
  void TearDown() override {
    m_host.m_connection.Disconnect();
    SPSimReset();
  }

  void TakeScan(const char* scene) {
    ASSERT_EQ(SPSimSetScene(scene), 1);
    std::array<double, SCAN_BUFFER_VALUES> scan{};
    const int count = m_host.m_connection.ReadScan(scan);
    ASSERT_GT(count, 0);
    ASSERT_TRUE(m_host.m_store.SetSpectrum(nullptr, scan.data(), count, m_host.m_connection.GetSettingsNumber()));
  }

  // The standard-curve sheet (range page, then the curve page) shown on the curve page.
  void RunOnTheConcentrationCurvePage(const std::function<void(CPropSheet&, CWizardConPage4&)>& script) {
    m_host.m_store.m_conc.m_bDirect = false;
    CConcentrationPages pages;
    CPropSheet sheet(m_host, L"Concentration");
    AddConcentrationPages(sheet, pages, ConcSetupStart::CurrentModel);
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          ClickButton(&sheet, CPropSheet::kNextId);
          RunEventLoopFor(std::chrono::milliseconds(50));
          ASSERT_EQ(sheet.GetActivePage(), &pages.m_pageCurve);
          sheet.Raise();
          RunEventLoopFor(std::chrono::milliseconds(200));
          script(sheet, pages.m_pageCurve);
          ClickButton(&sheet, wxID_CANCEL);
        });
  }
  // A file the build puts beside the test programs (the stand-in's reference files in sim/).
  static std::filesystem::path ProgramFile(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
  }

  TempDir m_dir;
  CFakeWizardHost m_host;
};
