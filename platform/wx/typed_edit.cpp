#include "platform/wx/typed_edit.h"

#include <utility>

#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace {

// A commit is running (its message box may be up): leaving an edit then starts no other one.
bool g_bCommitRunning = false;

}  // namespace

struct CTypedEdit::State {
  wxWeakRef<wxTextCtrl> edit;
  Commit commit;
};

CTypedEdit::~CTypedEdit() {
  Detach();
}

void CTypedEdit::Attach(wxTextCtrl* edit, Commit commit) {
  Detach();
  if (!edit) return;
  m_state = std::make_shared<State>();
  m_state->edit = edit;
  m_state->commit = std::move(commit);
  // The edit's bindings hold the state weakly: once the helper is gone they do nothing.
  const std::weak_ptr<State> weak = m_state;
  edit->Bind(wxEVT_KILL_FOCUS, [weak](wxFocusEvent& event) {
    // GTK's own focus handling goes on (caret, selection).
    event.Skip();
    const std::shared_ptr<State> state = weak.lock();
    if (!state || g_bCommitRunning) return;
    wxTextCtrl* left = state->edit;
    if (!left || left->IsBeingDeleted() || !left->IsModified()) return;
    // The edit's own queue: the call goes with the edit when its window goes first.
    left->CallAfter([weak] { TakeAfterLeaving(weak); });
  });
  if (edit->HasFlag(wxTE_PROCESS_ENTER)) {
    edit->Bind(wxEVT_TEXT_ENTER, [weak](wxCommandEvent& event) {
      const std::shared_ptr<State> state = weak.lock();
      if (!state || Run(*state) == TypedCommit::Ignored) event.Skip();
    });
  }
}

void CTypedEdit::Detach() {
  // The bindings stay on the edit and find no state any more.
  m_state.reset();
}

wxTextCtrl* CTypedEdit::Edit() const {
  return m_state ? m_state->edit.get() : nullptr;
}

bool CTypedEdit::IsTyped() const {
  const wxTextCtrl* edit = Edit();
  return edit && edit->IsModified();
}

TypedCommit CTypedEdit::Take() {
  return m_state ? Run(*m_state) : TypedCommit::Taken;
}

TypedCommit CTypedEdit::TakeTyped() {
  return IsTyped() ? Run(*m_state) : TypedCommit::Taken;
}

void CTypedEdit::TakeAfterLeaving(const std::weak_ptr<State>& weak) {
  const std::shared_ptr<State> state = weak.lock();
  if (!state || g_bCommitRunning) return;
  wxTextCtrl* edit = state->edit;
  // Taken meanwhile (a button), or the user is back in the edit and still typing.
  if (!edit || !edit->IsModified() || edit->HasFocus()) return;
  (void)Run(*state);
}

TypedCommit CTypedEdit::Run(State& state) {
  wxTextCtrl* edit = state.edit;
  if (!edit || !state.commit) return TypedCommit::Taken;
  // The message box of a running commit takes the focus: that is no leaving of this edit.
  if (g_bCommitRunning) return TypedCommit::Ignored;
  g_bCommitRunning = true;
  const TypedCommit result = state.commit();
  g_bCommitRunning = false;
  edit = state.edit;
  if (!edit) return result;
  if (result == TypedCommit::Taken) {
    edit->DiscardEdits();
  } else if (result == TypedCommit::Refused) {
    // After the event being handled: a focus change inside a focus event is not allowed.
    edit->CallAfter([edit] {
      edit->SetFocus();
      edit->SelectAll();
    });
  }
  return result;
}

bool TakeTypedValues(std::initializer_list<CTypedEdit*> edits) {
  for (CTypedEdit* edit : edits)
    if (edit && edit->TakeTyped() == TypedCommit::Refused) return false;
  return true;
}
