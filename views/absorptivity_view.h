#pragma once

#include "views/ratio_view.h"

// The absorbance view: the absorbance (OD) of the live spectrum against the stored reference and
// background, −log10((S − B) / (R − B)), on a Y axis of 0 to 3.5. Until its first update it shows
// the raw spectrum it read when it was made; with no reference its curve is empty. The
// concentration view needs one open. Made by the document machinery from the fourth document
// template; user-interface thread only.
class CAbsorptivityView final : public CRatioView {
 public:
  CAbsorptivityView();

 protected:
  void ReadCurve() override;
  void FillInitialCurve() override { ReadSpectrum(false); }

 private:
  wxDECLARE_DYNAMIC_CLASS(CAbsorptivityView);
};
