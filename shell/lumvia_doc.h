#pragma once

#include <string>

#include <wx/docview.h>

// The one document class every view shares. It holds nothing: the spectra live in the main
// frame's store and the values in the views. Owned by the document manager.
class CLumviaDoc final : public wxDocument {
 public:
  bool OnNewDocument() override;

  std::wstring m_strDocName;

 private:
  wxDECLARE_DYNAMIC_CLASS(CLumviaDoc);
};
