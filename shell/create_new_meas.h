#pragma once

#include <string>

#include <wx/dialog.h>

#include "views/model/color_source.h"

class IWizardHost;
struct MeasurementChoice;

// The New Measurement chooser: one picture button per measurement kind. A button refuses a kind
// whose view is open (a spectrum view never; concentration also needs an absorbance view),
// records the kind as pending in the frame, runs that kind's wizard and closes the chooser, which
// then tells in m_bCreated whether the frame should open the kind's views.
//
// Lives on the stack of the frame's New Measurement command. User-interface thread only.
class CCreateNewMeas final : public wxDialog {
 public:
  CCreateNewMeas(IWizardHost& host, wxWindow* parent);

  bool m_bCreated = false;
  ColorSource m_nColorSource = ColorSource::Reflectivity;

 private:
  void OnChoice(const MeasurementChoice& choice);
  // The program's note: logged, then shown over the chooser.
  void Refuse(int textId);
  void Refuse(const std::wstring& text);

  IWizardHost& m_host;
};
