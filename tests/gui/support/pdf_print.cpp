#include "tests/gui/support/pdf_print.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/utils.h>

#include "platform/wx/wx_text.h"

namespace {

// The "printer" draws in PDF points, 72 per inch.
constexpr int kPrinterPpi = 72;

}  // namespace

// Drives the printout as a print job would, onto one page of a PDF file through a graphics DC
// over a cairo PDF surface.
bool PrintToPdf(wxPrintout& printout, const std::filesystem::path& file, wxSize pagePt)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(file.string().c_str(), pagePt.x, pagePt.y);
    cairo_t* cr = cairo_create(surface);
    bool isPrinted = false;
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        const wxSize screenPpi = wxGetDisplayPPI();
        printout.SetDC(&dc);
        printout.SetPPIScreen(screenPpi.x, screenPpi.y);
        printout.SetPPIPrinter(kPrinterPpi, kPrinterPpi);
        printout.SetPageSizePixels(pagePt.x, pagePt.y);
        printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), pagePt));
        printout.OnPreparePrinting();
        int minPage = 0;
        int maxPage = 0;
        int from = 0;
        int to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, 1);
        printout.OnBeginPrinting();
        isPrinted = printout.HasPage(1) && printout.OnPrintPage(1);
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool isWritten = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return isPrinted && isWritten;
}

// The text of a PDF page as pdftotext reads it (poppler-utils), without line breaks.
std::wstring PdfText(const std::filesystem::path& pdf)
{
    wxArrayString output;
    wxArrayString errors;
    const wxString command = "pdftotext -layout \"" + wxString(pdf.string()) + "\" -";
    if (wxExecute(command, output, errors, wxEXEC_SYNC) != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << pdf;
        return {};
    }
    std::wstring text;
    for (const wxString& line : output) {
        text += FromWx(line) + L" ";
    }
    return text;
}

// One page of the PDF as a PNG picture (pdftoppm, poppler-utils), loaded back.
wxImage PdfPageImage(const std::filesystem::path& pdf, const std::filesystem::path& pngWithoutExtension)
{
    const wxString command = "pdftoppm -png -r 100 -singlefile -f 1 -l 1 \"" + wxString(pdf.string()) + "\" \"" +
                             wxString(pngWithoutExtension.string()) + "\"";
    wxArrayString output;
    wxArrayString errors;
    if (wxExecute(command, output, errors, wxEXEC_SYNC) != 0) {
        ADD_FAILURE() << "pdftoppm (poppler-utils) could not convert " << pdf;
        return wxImage();
    }
    wxImage image;
    image.LoadFile(wxString(pngWithoutExtension.string() + ".png"), wxBITMAP_TYPE_PNG);
    return image;
}

