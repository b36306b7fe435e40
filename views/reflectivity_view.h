#pragma once

#include "views/ratio_view.h"

// The reflectivity view: the reflectivity (%) of the live spectrum against the stored white-board
// reference and background, W · (S − B) / (R − B) · 100 with W the white board's own
// reflectivity, on a Y axis of 0 to 120. It starts with no curve, and its curve stays empty while
// a reference, a background or the white board is missing. Made by the document machinery from
// the second document template; user-interface thread only.
class CReflectivityView final : public CRatioView {
 public:
  CReflectivityView();

 protected:
  void ReadCurve() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CReflectivityView);
};
