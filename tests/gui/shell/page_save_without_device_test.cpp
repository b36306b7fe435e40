// Save on the background and reference pages while the spectrometer is unplugged: the page
// refuses with the note instead of storing the last spectrum its preview froze on, and saves again
// once the device is back.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "res/string_ids.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/wizard_page_in_frame.h"
#include "tests/gui/support/gui_test.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

namespace {

// The frame starts with the simulated device showing the lamp scene; Unplug and PlugIn change the
// device's presence and wait up to 5 s each until the frame reports the change.
class PageSaveWithoutDeviceTest : public LiveViewTest {
 protected:
  void SetUp() override { StartWithDevice("lamp"); }

  void Unplug() {
    // SPSimDetach and SPSimAttach must return 1 for the change to count; a failed call ends the
    // test at once.
    ASSERT_EQ(SPSimDetach(kDeviceId), 1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return !m_frame->IsConnected(); }, 5s)) << "the loss was not noticed";
  }
  void PlugIn() {
    ASSERT_EQ(SPSimAttach(kDeviceId, "default"), 1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsConnected(); }, 5s)) << "the device was not connected";
  }
  std::filesystem::path RecordFile(const char* name) const {
    return std::filesystem::path(m_frame->RecordDir()) / name;
  }
};

TEST_F(PageSaveWithoutDeviceTest, SaveIsRefusedWithTheNoteWhileTheDeviceIsUnpluggedAndWorksOnceItIsBack) {
  // Each case names the page, its Save button id, the record file it writes, a pointer to the
  // store's saved flag for that page, and a screenshot name, so both pages go through the same
  // steps.
  const struct {
    FramePage page;
    int saveId;
    const char* file;
    bool CSpectrumStore::*saved;
    const char* shot;
  } cases[] = {
      {FramePage::Background, CSaveBkPage::kSaveId, "BK.txt", &CSpectrumStore::m_bBackgroundSaved,
       "background_page_unplugged.png"},
      {FramePage::Reference, CSaveRefPage::kSaveId, "REF.txt", &CSpectrumStore::m_bReferenceSaved,
       "reference_page_unplugged.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The record file is removed first, so its presence afterwards shows that this save wrote it.
    std::filesystem::remove(RecordFile(c.file));
    RunPageOnFrame(*m_frame, c.page, [&](CPropSheet& sheet) {
      CWizardPage& page = *sheet.GetActivePage();
      ShowScene("lamp");
      Unplug();
      // The count is taken after the unplug, so a scan arriving later would raise it and fail the
      // check below.
      const std::uint64_t spectra = m_frame->m_store.GetSpectrumCount();
      std::wstring note;
      // The click must raise one message box; ReadMessage keeps its text in `note` for the
      // comparisons that follow.
      wxTEST_DIALOG(ClickButton(page.GetWindow(), c.saveId), ReadMessage(note));
      EXPECT_EQ(note, LoadResString(IDS_PAGE_SAVE_NO_DEVICE));
      EXPECT_EQ(note, L"No Spectrometer Connected: the spectrum was not saved.");
      EXPECT_FALSE(m_frame->m_store.*c.saved) << "the frozen spectrum is not stored";
      EXPECT_FALSE(std::filesystem::exists(RecordFile(c.file)));
      EXPECT_EQ(m_frame->m_store.GetSpectrumCount(), spectra) << "no scan came while unplugged";
      // Posted events are handled first, so the page's state has reached the sheet before the
      // Finish button is read.
      HandlePostedEvents();
      EXPECT_FALSE(sheet.GetWizardButtons().finish) << "the step is not done";
      EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath(c.shot)));

      PlugIn();
      // The scene is set again after the device is back, so the reattached device measures the
      // lamp.
      ShowScene("lamp");
      ASSERT_TRUE(ClickButton(page.GetWindow(), c.saveId));
      EXPECT_TRUE(m_frame->m_store.*c.saved);
      EXPECT_TRUE(std::filesystem::exists(RecordFile(c.file)));
      // The Finish button is polled for up to 2 s because it may be enabled only after further
      // events.
      EXPECT_TRUE(RunEventLoopUntil([&] { return sheet.GetWizardButtons().finish; }, 2s));
    });
  }
}

}  // namespace
