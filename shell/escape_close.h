#pragma once

class wxDialog;

// Lets Esc close a dialog that has no Cancel button (the toolkit ties Esc to one), as its close
// box does: a modal dialog ends with wxID_CANCEL.
void CloseWithEscape(wxDialog& dialog);
