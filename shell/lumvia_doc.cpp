/*
 * A new document is named DOCNAME once the base set-up succeeds.
 */
#include "shell/lumvia_doc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLumviaDoc, wxDocument);

bool CLumviaDoc::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  m_strDocName = L"DOCNAME";
  return true;
}
