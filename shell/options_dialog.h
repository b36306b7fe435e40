#pragma once

#include <wx/dialog.h>

#include "shell/model/options_model.h"

class CMainFrame;
class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxTextCtrl;

// The "Options" dialog: the views' background colour, the interface language (taken at the next
// start) and the file options of exports, with a preview of an export's name. It opens with the
// frame's settings as config.ini holds them; OK makes the target folder, colours the active view
// and writes its keys to config.ini; a target folder that cannot be made keeps the dialog open
// with nothing written; Cancel writes nothing. The frame reloads its settings afterwards either
// way, unless config.ini could not be written: the frame then keeps the choice in memory. A modal
// dialog on the stack of the frame's command; user-interface thread.
class CViewOptions final : public wxDialog {
 public:
  // Control ids.
  static constexpr int kIdColorButton = 1032;
  static constexpr int kIdLanguageList = 1057;
  static constexpr int kIdBigIconBox = 1013;
  static constexpr int kIdLegendBox = 1014;
  static constexpr int kIdFileFormatList = 1037;
  static constexpr int kIdTargetDirEdit = 1038;
  static constexpr int kIdBrowseButton = 1010;
  static constexpr int kIdBaseNameEdit = 1040;
  static constexpr int kIdFileSuffixList = 1039;
  static constexpr int kIdPreviewEdit = 1041;

  // Reloads the frame's settings from config.ini and shows them.
  CViewOptions(wxWindow* parent, CMainFrame& frame);

  // What OK does before the dialog closes: the target folder made, the colour to the frame (the
  // active view takes it), the keys to config.ini. False, with a note, the target field selected
  // and nothing applied, when the target folder cannot be made: the dialog then stays open. Tests
  // call it directly.
  bool ApplyChoice();

  // The choice as the dialog holds it.
  const OptionsChoice& Choice() const { return m_choice; }
  // Whether OK's write of config.ini failed, and the system's reason.
  bool IsWriteFailed() const { return m_bWriteFailed; }
  const std::error_code& WriteCause() const { return m_writeCause; }

 private:
  void OnOK(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);
  void OnSuffixChoice(wxCommandEvent& event);
  void OnBaseNameText(wxCommandEvent& event);

  CMainFrame& m_frame;
  OptionsChoice m_choice;
  OptionsChoice m_start;  // as config.ini held it when the dialog opened
  bool m_bWriteFailed = false;
  std::error_code m_writeCause;
  wxColourPickerCtrl* m_colorButton = nullptr;
  wxChoice* m_languageList = nullptr;
  wxCheckBox* m_bigIconBox = nullptr;
  wxCheckBox* m_legendBox = nullptr;
  wxChoice* m_fileFormatList = nullptr;
  wxTextCtrl* m_targetDirEdit = nullptr;
  wxTextCtrl* m_baseNameEdit = nullptr;
  wxChoice* m_fileSuffixList = nullptr;
  wxTextCtrl* m_previewEdit = nullptr;
};
