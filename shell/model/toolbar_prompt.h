#pragma once

#include <optional>

// What the status bar's message pane does while the pointer moves over a toolbar: the prompt of
// the button under the pointer shows there, as the prompt of a highlighted menu item does, and the
// idle prompt ("Ready") comes back once the pointer is over no button (a gap, a separator), leaves
// the toolbar, or the command of a clicked button has ended.
enum class PromptChange {
  None,     // the pane stays as it is
  Show,     // the pane shows the prompt of the button under the pointer
  Restore,  // the pane shows the idle prompt
};

// The state of one toolbar. User-interface thread only.
class CToolbarPromptTracker {
 public:
  // The pointer moved over the toolbar; `commandId` is the button under it (none over a gap or a
  // separator), `hasPrompt` whether that button has a status text.
  PromptChange PointerOver(std::optional<int> commandId, bool hasPrompt);
  // The pointer left the toolbar.
  PromptChange PointerLeft();
  // The command of a clicked button has ended (its dialog closed): the pane shows the idle prompt,
  // and the button under the pointer shows its prompt again at the next move.
  PromptChange CommandEnded();

 private:
  std::optional<int> m_hovered;
  bool m_bShown = false;
};
