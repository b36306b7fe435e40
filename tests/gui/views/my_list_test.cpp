// The list of the data-list panel under a real display: single cells show their own text and
// background colours, the others black on white, and rows and columns follow the table.

#include <gtest/gtest.h>

#include <chrono>

#include <wx/frame.h>
#include <wx/image.h>

#include "tests/gui/support/gui_test.h"
#include "views/my_list.h"

using namespace std::chrono_literals;

namespace {

// The colour of the middle of a cell in a screenshot of the list's cell area.
wxColour CellColour(CMyLIST& list, int row, int column, const char* shot) {
  const std::filesystem::path file = ArtifactPath(shot);
  if (!SaveWindowScreenshot(list.GetGridWindow(), file)) return {};
  wxImage image;
  if (!image.LoadFile(file.string(), wxBITMAP_TYPE_PNG)) return {};
  const wxRect cell = list.CellToRect(row, column);
  const wxPoint centre = list.CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width - 3, cell.height / 2);
  return wxColour(image.GetRed(centre.x, centre.y), image.GetGreen(centre.x, centre.y), image.GetBlue(centre.x, centre.y));
}

}  // namespace

TEST(MyList, SingleCellsTakeTheirOwnColoursAndTheRestIsBlackOnWhite) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 300));
  auto* list = new CMyLIST(frame, wxID_ANY);
  frame->Show();
  EXPECT_EQ(list->AppendColumn(L"#", 40), 0);
  EXPECT_EQ(list->AppendColumn(L"Record", 200), 1);
  EXPECT_EQ(list->AppendColumn(L"Color", 100), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list->AppendItem(std::to_wstring(i + 1)), i);
  EXPECT_TRUE(list->SetItemText(1, 1, L"/data/b.data"));
  list->SetCellBkColor(1, 2, 0x0000FFu);    // red, 0x00BBGGRR
  list->SetCellTextColor(1, 1, 0x00FF00u);  // green text
  EXPECT_EQ(list->GetNumberRows(), 3);
  EXPECT_EQ(list->GetNumberCols(), 3);
  EXPECT_EQ(list->GetColSize(1), 200);
  RunEventLoopFor(100ms);

  EXPECT_EQ(CellColour(*list, 1, 2, "my_list_cells.png"), wxColour(255, 0, 0));
  EXPECT_EQ(CellColour(*list, 0, 2, "my_list_cells.png"), *wxWHITE);
  EXPECT_EQ(list->OnGetCellTextColor(1, 1), 0x00FF00u);
  EXPECT_EQ(list->OnGetCellBkColor(1, 1), 0xFFFFFFu);
  EXPECT_EQ(list->OnGetCellTextColor(0, 0), 0u);

  // Rows and columns changed in the table between BeginUpdate and EndUpdate reach the grid.
  list->BeginUpdate();
  (void)list->Table().AppendItem(L"4");
  (void)list->Table().DeleteColumn(2);
  list->EndUpdate();
  EXPECT_EQ(list->GetNumberRows(), 4);
  EXPECT_EQ(list->GetNumberCols(), 2);
  EXPECT_TRUE(list->DeleteItem(0));
  EXPECT_EQ(list->GetItemText(0, 1), L"/data/b.data");
  EXPECT_EQ(list->GetNumberRows(), 3);
  frame->Destroy();
  RunEventLoopFor(50ms);
}
