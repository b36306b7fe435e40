#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/weakref.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "chart/wx/chart_printout.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/about_dialog.h"
#include "shell/cordinate_set.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/print_setting.h"
#include "shell/record_manage.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/support/pdf_print.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "views/base_view.h"
#include "views/lumvia_view.h"
#include "views/my_list.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The program with one device and its spectrum view showing the device's spectrum, paused so the
// curve holds still.
class ShellDialogsTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice();
    const auto hasSpectrum = [&] {
      return !Chart().GetSerieBuffers().empty() && Curve().count > 0 && MaxValue() > 10000.0;
    };
    ASSERT_TRUE(RunEventLoopUntil(hasSpectrum, 5s)) << "no spectrum reached the chart";
    Pause();
  }

  void Command(int id) { SendFrameCommand(*m_frame, id); }
  // Makes the view's tab the visible one and waits until the view has drawn what changed.
  void Activate(CBaseView& view) {
    wxAuiNotebook* tabs = m_frame->GetNotebook();
    const int page = tabs->GetPageIndex(view.GetFrame());
    ASSERT_GE(page, 0);
    tabs->SetSelection(static_cast<size_t>(page));
    ASSERT_TRUE(WaitForUpdates(view, 2));
  }
  static bool Plots(const CBaseView& view, const std::wstring& name) { return view.GetChart()->FindSerie(name) != nullptr; }
  static bool WaitUntil(const std::function<bool()>& done) { return RunEventLoopUntil(done, 5s); }
};

// The records manager's rows follow the records; a deleted record leaves every view.
TEST_F(ShellDialogsTest, RecordsManagerHidesAndDeletesALoadedSpectrumInTwoViews) {
  CSpectrumStore& store = m_frame->Store();
  const std::wstring name = wxGetApp().m_strRecordDir + L"/lamp.txt";
  const std::vector<double> x{400, 500, 600, 700}, y{100, 30000, 20000, 500};
  ASSERT_TRUE(store.AddLoadedSpectrum(SpectrumDataType::Spectrum, name, x.data(), y.data(), 4));
  store.m_vecLoaded.back().m_bValid = true;
  store.NoteChanged(StoreSlot::Loaded);
  auto* second = dynamic_cast<CBaseView*>(m_frame->OpenView(ViewTemplate::Spectrum, MeasureKind::Spectrum));
  ASSERT_NE(second, nullptr);
  Activate(*m_view);
  ASSERT_TRUE(WaitUntil([&] { return Plots(*m_view, name); }));
  Activate(*second);
  ASSERT_TRUE(WaitUntil([&] { return Plots(*second, name); }));
  const std::uint32_t curveColor = store.m_vecLoaded.back().m_crColor;

  wxTEST_DIALOG(
      Command(cmd::ID_RECORD_MANAGER), AnswerModal<CRecordManage>([&](CRecordManage& d) {
        CMyLIST& list = d.List();
        EXPECT_EQ(d.m_nDataType, 0);
        EXPECT_EQ(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemText(0, 1), name);
        EXPECT_TRUE(list.GetCheck(0));
        EXPECT_EQ(list.OnGetCellBkColor(0, 2), curveColor);
        // The check-box column is wide enough for its whole header.
        int headerWidth = 0;
        const wxFont labelFont = list.GetLabelFont();
        list.GetTextExtent(ToWx(LoadResString(IDS_RECORD_COLUMN_CHECKED)), &headerWidth, nullptr, nullptr, nullptr,
                           &labelFont);
        EXPECT_GE(list.GetColSize(0), std::max(60, headerWidth + 8));
        SnapshotDialog(d, "dialogs_records_manager.png");
        // Unticked: hidden in the visible view at its next refresh, the cell white.
        list.SetCheck(0, false);
        d.CheckRows();
        EXPECT_EQ(list.OnGetCellBkColor(0, 2), kWhite);
        EXPECT_TRUE(WaitUntil([&] { return !Plots(*second, name); }));
        list.SetCheck(0, true);
        d.CheckRows();
        EXPECT_TRUE(WaitUntil([&] { return Plots(*second, name); }));
        // Delete without a selection does nothing; with one the row goes at once.
        d.DeleteSelected();
        EXPECT_EQ(list.GetItemCount(), 1);
        list.SelectRow(0);
        d.DeleteSelected();
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(store.m_vecLoaded.size(), 1u);  // the store keeps it until the dialog closes
        SnapshotDialog(d, "dialogs_records_manager_after_delete.png");
        return wxID_CANCEL;
      }));

  EXPECT_TRUE(store.m_vecLoaded.empty());
  EXPECT_TRUE(WaitUntil([&] { return !Plots(*second, name); }));
  // The view that was hidden meanwhile drops it too once it shows again.
  Activate(*m_view);
  EXPECT_TRUE(WaitUntil([&] { return !Plots(*m_view, name); }));
}

// File > Print with the settings dialog's title and notes; the job prints the chart's page into a
// PDF file.
TEST_F(ShellDialogsTest, PrintWritesThePageWithTheChartTitleAndNotes) {
  const std::filesystem::path pdf = ArtifactPath("dialogs_print.pdf");
  std::error_code ec;
  std::filesystem::remove(pdf, ec);
  int jobs = 0;
  m_frame->m_printJob = [&](CTWChartCtrl& chart, const std::wstring& title) {
    ++jobs;
    EXPECT_EQ(&chart, &Chart());
    CChartPrintout printout(chart, title);
    return PrintToPdf(printout, pdf, wxSize(842, 595));
  };

  // Cancel prints nothing and leaves the notes.
  Chart().SetPrintSubTitle(L"earlier");
  wxTEST_DIALOG(Command(cmd::ID_FILE_PRINT), AnswerModal<CPrintSetting>([&](CPrintSetting& d) {
                  EXPECT_EQ(FromWx(Control<wxTextCtrl>(d, CPrintSetting::kIdTitleEdit).GetValue()), L"Spectrum View");
                  EXPECT_EQ(Control<wxTextCtrl>(d, CPrintSetting::kIdNotesEdit).GetValue(), "");
                  return wxID_CANCEL;
                }));
  EXPECT_EQ(Chart().GetPrintSubTitle(), L"earlier");
  EXPECT_EQ(jobs, 0);

  wxTEST_DIALOG(Command(cmd::ID_FILE_PRINT), AnswerModal<CPrintSetting>([&](CPrintSetting& d) {
                  Control<wxTextCtrl>(d, CPrintSetting::kIdTitleEdit).SetValue("Lamp check");
                  Control<wxTextCtrl>(d, CPrintSetting::kIdNotesEdit).SetValue("Sample 7\nsecond line");
                  SnapshotDialog(d, "dialogs_print_setting.png");
                  d.KeepTexts();
                  return wxID_OK;
                }));
  m_frame->m_printJob = nullptr;
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(Chart().GetPrintSubTitle(), L"Sample 7\nsecond line");
  const std::wstring words = PdfText(pdf);
  EXPECT_NE(words.find(L"Lamp check"), std::wstring::npos) << testing::PrintToString(words);
  EXPECT_NE(words.find(L"Sample 7"), std::wstring::npos) << testing::PrintToString(words);
  // The page as a picture, to look at: the chart with the spectrum.
  const wxImage page = PdfPageImage(pdf, ArtifactPath("dialogs_print_page"));
  ASSERT_TRUE(page.IsOk());
  // The spectrum's red curve rises well above the plot's floor (left of the legend).
  int redAbove = 0;
  for (int yPx = page.GetHeight() / 5; yPx < page.GetHeight() * 3 / 5; ++yPx)
    for (int xPx = page.GetWidth() / 10; xPx < page.GetWidth() * 4 / 5; ++xPx)
      if (page.GetRed(xPx, yPx) > 180 && page.GetGreen(xPx, yPx) < 100 && page.GetBlue(xPx, yPx) < 100) ++redAbove;
  EXPECT_GT(redAbove, 50);
}

TEST_F(ShellDialogsTest, CoordinateSettingRefusesABadRange) {
  const double xMin = Chart().m_pBottomAxis->GetMinValue();
  const double xMax = Chart().m_pBottomAxis->GetMaxValue();
  struct Case {
    const char* xMinText;
    const char* xMaxText;
    int messageId;
  } const cases[] = {{"abc", "800", IDS_X_RANGE_NOT_NUMBER}, {"500", "500", IDS_X_RANGE_TOO_NARROW}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xMinText);
    wxTEST_DIALOG(
        Command(cmd::ID_COORDINATE_SETTING),
        AnswerModal<CCordinateSet>([&](CCordinateSet& d) {
          // Showing the dialog fills its edits from the members, as opening does.
          if (c.messageId == IDS_X_RANGE_TOO_NARROW)
            SnapshotDialog(d, "dialogs_coordinate_setting.png");
          else
            d.TransferDataToWindow();
          Control<wxTextCtrl>(d, CCordinateSet::kIdXMinEdit).SetValue(c.xMinText);
          Control<wxTextCtrl>(d, CCordinateSet::kIdXMaxEdit).SetValue(c.xMaxText);
          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
          ok.SetEventObject(d.FindWindow(wxID_OK));
          d.FindWindow(wxID_OK)->ProcessWindowEvent(ok);  // the note; the dialog stays open
          return wxID_CANCEL;
        }),
        AnswerModal<wxMessageDialog>([&](wxMessageDialog& box) {
          EXPECT_NE(box.GetMessage().find(ToWx(LoadResString(c.messageId)).BeforeFirst('%')), wxString::npos)
              << box.GetMessage();
          return wxID_OK;
        }));
  }
  EXPECT_EQ(Chart().m_pBottomAxis->GetMinValue(), xMin);
  EXPECT_EQ(Chart().m_pBottomAxis->GetMaxValue(), xMax);
}

// The About box: the branding's picture alone, or (without one, or with one that cannot be read)
// the name and version, e-mail line and website link.
TEST_F(ShellDialogsTest, AboutShowsThePictureOrNameVersionAndWebsite) {
  CLumviaApp& app = wxGetApp();
  const std::wstring picture = app.m_strAboutBmp;
  struct Case {
    std::wstring aboutBmp;
    bool pictureBox;
    const char* screenshot;
  } const cases[] = {{picture, !picture.empty(), "dialogs_about.png"},
                     {L"", false, "dialogs_about_texts.png"},
                     {app.m_strDataDir + L"/missing.bmp", false, nullptr}};
  for (const Case& c : cases) {
    app.m_strAboutBmp = c.aboutBmp;
    wxTEST_DIALOG(Command(cmd::ID_APP_ABOUT), AnswerModal<CAboutDlg>([&](CAboutDlg& d) {
                    EXPECT_EQ(FromWx(d.GetTitle()), app.m_strAppName);
                    EXPECT_EQ(d.IsPictureBox(), c.pictureBox) << testing::PrintToString(c.aboutBmp);
                    if (!d.IsPictureBox()) {
                      EXPECT_EQ(FromWx(Control<wxStaticText>(d, CAboutDlg::kIdNameVersion).GetLabel()),
                                app.m_strAppName + L"_V" + app.m_strVersion);
                      EXPECT_EQ(FromWx(Control<wxStaticText>(d, CAboutDlg::kIdEmail).GetLabel()), app.m_strEmail);
                      EXPECT_EQ(FromWx(Control<wxHyperlinkCtrl>(d, CAboutDlg::kIdWebsite).GetURL()),
                                app.m_strWebsiteUrl);
                    }
                    if (c.screenshot) SnapshotDialog(d, c.screenshot);
                    return wxID_OK;
                  }));
  }
  app.m_strAboutBmp = picture;
}

// Esc closes the two dialogs that have no Cancel button, as a user presses it in the shown box.
TEST_F(ShellDialogsTest, EscClosesTheRecordsManagerAndThePictureAboutBox) {
  ASSERT_TRUE(wxGetApp().m_strAboutBmp.size() > 0) << "the branding names an About picture";
  struct Case {
    int command;
    const char* name;
  } const cases[] = {{cmd::ID_RECORD_MANAGER, "Records Manager"}, {cmd::ID_APP_ABOUT, "About"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AllowRealModalDialogs allow([](wxDialog* dialog) {
      return dynamic_cast<CRecordManage*>(dialog) != nullptr || dynamic_cast<CAboutDlg*>(dialog) != nullptr;
    });
    // Esc ends the modal loop from the loop itself; a dialog it leaves open is ended after a
    // while, and the test fails.
    bool leftOpen = false;
    wxTimer fallback;
    fallback.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxDialog* open : {static_cast<wxDialog*>(ShownModal<CRecordManage>()),
                             static_cast<wxDialog*>(ShownModal<CAboutDlg>())})
        if (open) {
          leftOpen = true;
          open->EndModal(wxID_OK);
        }
    });
    wxTheApp->CallAfter([&] {
      RunEventLoopFor(100ms);
      wxDialog* shown = ShownModal<CRecordManage>();
      if (!shown) shown = ShownModal<CAboutDlg>();
      ASSERT_NE(shown, nullptr);
      if (auto* about = dynamic_cast<CAboutDlg*>(shown)) {
        EXPECT_TRUE(about->IsPictureBox());
        EXPECT_GE(about->GetClientSize().GetWidth(), about->CaptionWidth()) << "room for the whole caption";
        EXPECT_TRUE(SaveWindowScreenshot(about, ArtifactPath("dialogs_about_picture_shown.png")));
      }
      wxUIActionSimulator keys;
      keys.MouseMove(shown->GetScreenRect().GetPosition() + shown->GetSize() / 2);
      keys.MouseClick();
      RunEventLoopFor(50ms);
      shown->SetFocus();
      RunEventLoopFor(50ms);
      keys.Char(WXK_ESCAPE);
    });
    fallback.StartOnce(5000);
    Command(c.command);
    fallback.Stop();
    EXPECT_FALSE(leftOpen) << "Esc left the dialog open";
  }
}

}  // namespace

namespace {

// The print preview shows the active view's page in a window of its own, modal to the program
// until it is closed.
TEST_F(ShellDialogsTest, PrintPreviewShowsThePageUntilClosed) {
  Command(cmd::ID_FILE_PRINT_PREVIEW);
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (wxWindow* window : wxTopLevelWindows)
      if ((preview = dynamic_cast<wxPreviewFrame*>(window))) return true;
    return false;
  }));
  RunEventLoopFor(500ms);
  EXPECT_TRUE(SaveWindowScreenshot(preview, ArtifactPath("dialogs_print_preview.png")));
  // The page shows the chart as printed: the spectrum's red curve is on it.
  wxPreviewCanvas* canvas = nullptr;
  for (wxWindow* child : preview->GetChildren())
    if ((canvas = dynamic_cast<wxPreviewCanvas*>(child))) break;
  ASSERT_NE(canvas, nullptr);
  const std::filesystem::path shot = ArtifactPath("dialogs_print_preview_page.png");
  ASSERT_TRUE(SaveWindowScreenshot(canvas, shot));
  wxImage page;
  ASSERT_TRUE(page.LoadFile(wxString(shot.string()), wxBITMAP_TYPE_PNG));
  int red = 0;
  for (int yPx = 0; yPx < page.GetHeight(); ++yPx)
    for (int xPx = 0; xPx < page.GetWidth(); ++xPx)
      if (page.GetRed(xPx, yPx) > 180 && page.GetGreen(xPx, yPx) < 100 && page.GetBlue(xPx, yPx) < 100) ++red;
  EXPECT_GT(red, 30) << "the curve is missing from the preview page";
  EXPECT_FALSE(m_frame->IsEnabled());
  wxWeakRef<wxWindow> alive(preview);
  preview->Close(true);
  EXPECT_TRUE(WaitUntil([&] { return !alive; }));
  EXPECT_TRUE(m_frame->IsEnabled());
}

}  // namespace
