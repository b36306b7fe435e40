#pragma once

#include <filesystem>
#include <string>

#include <wx/gdicmn.h>

class wxImage;
class wxPrintout;

// Print jobs of window tests into PDF files, and what poppler-utils read back from them.

// Drives the printout as a print job would, onto one page (in PDF points) of a PDF file.
bool PrintToPdf(wxPrintout& printout, const std::filesystem::path& file, wxSize pagePt);

// The text of a PDF page as pdftotext reads it, without line breaks.
std::wstring PdfText(const std::filesystem::path& pdf);

// One page of the PDF as a PNG picture (pdftoppm), loaded back.
wxImage PdfPageImage(const std::filesystem::path& pdf, const std::filesystem::path& pngWithoutExtension);
