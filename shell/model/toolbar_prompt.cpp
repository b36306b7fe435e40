#include "shell/model/toolbar_prompt.h"

PromptChange CToolbarPromptTracker::PointerOver(std::optional<int> commandId, bool hasPrompt) {
  // Every motion over the same button asks again; only a change of button changes the pane.
  if (commandId == m_hovered) return PromptChange::None;
  m_hovered = commandId;
  if (commandId && hasPrompt) {
    m_bShown = true;
    return PromptChange::Show;
  }
  return PointerLeft();
}

PromptChange CToolbarPromptTracker::CommandEnded() {
  m_hovered.reset();
  m_bShown = false;
  return PromptChange::Restore;
}

PromptChange CToolbarPromptTracker::PointerLeft() {
  m_hovered.reset();
  if (!m_bShown) return PromptChange::None;
  m_bShown = false;
  return PromptChange::Restore;
}
