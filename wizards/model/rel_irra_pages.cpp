#include "wizards/model/rel_irra_pages.h"

#include <filesystem>
#include <utility>

namespace {

constexpr int kLoadCalFile = 1;
constexpr int kColorWizardKind = 8;

}  // namespace

std::vector<RelIrraStep> RelIrraSequence(int createMethod, int wizardKind) {
  std::vector<RelIrraStep> steps;
  if (createMethod == kLoadCalFile)
    steps = {RelIrraStep::CalFilePage, RelIrraStep::Background};
  else
    steps = {RelIrraStep::ReferenceTemp, RelIrraStep::Background, RelIrraStep::CalFilePage};
  if (wizardKind == kColorWizardKind) steps.push_back(RelIrraStep::ColorOptions);
  return steps;
}

std::wstring WithCalExtension(const std::wstring& path) {
  // Only the file name counts: a dot in a folder name is no extension.
  if (std::filesystem::path(path).filename().has_extension()) return path;
  return path + L".cal";
}

CRelIrraCalFileState::CRelIrraCalFileState(bool exportMode, bool exportOn, std::wstring calFile)
    : m_bExportMode(exportMode), m_bExportOn(exportMode && exportOn), m_strCalFile(std::move(calFile)) {
  m_bDone = IsNoChecked() || !m_strCalFile.empty();
}

void CRelIrraCalFileState::Answer(bool yes) {
  if (!m_bExportMode) return;
  m_bExportOn = yes;
  m_bDone = !yes || !m_strCalFile.empty();
}

void CRelIrraCalFileState::Browsed(const std::wstring& path) {
  if (path.empty()) return;
  m_strCalFile = WithCalExtension(path);
  // The save dialog asked about the very file it returned; a name it completed is asked about
  // when the page is left.
  if (m_bExportMode && m_strCalFile == path) m_strConfirmed = path;
  m_bDone = true;
}
