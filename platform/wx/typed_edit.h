#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

class wxTextCtrl;

// What taking the value of an edit came to.
enum class TypedCommit {
  Taken,    // the value the edit shows is the value in force, and nothing had to be said
  Refused,  // the check refused the text or changed the value, and the user was told why
  Ignored,  // the edit takes no value now (its Return goes on to the window; the text waits)
};

// An edit whose value is taken as it stands whenever it is used: Return, leaving the edit and
// every button that uses the value all run one commit function, the one the owner gives. The
// function reads the edit, applies the window's own rule (parse, range, clamp or refuse), shows
// the edit's new text and any message, and answers what it came to.
//
// Leaving the edit and the buttons take the value only when the user changed the text since it
// was last taken or set by the program, so Return and then leaving gives one message, not two.
// After a refusal the focus goes back to the edit, after the event being handled. Leaving takes
// the value once the focus event is over (a message box inside a focus handler would move the
// focus again), and no commit starts while another one runs: the box of one commit cannot start
// a second one.
//
// The owner holds it next to its pointer to the edit; the edit may go first (a page's window goes
// before the page), and the helper may go first (the edit's bindings then do nothing).
// User-interface thread only.
class CTypedEdit {
 public:
  using Commit = std::function<TypedCommit()>;

  CTypedEdit() = default;
  ~CTypedEdit();
  CTypedEdit(const CTypedEdit&) = delete;
  CTypedEdit& operator=(const CTypedEdit&) = delete;

  // Binds `edit`: leaving it and, when it was made with wxTE_PROCESS_ENTER, Return run `commit`.
  // An edit attached before is let go.
  void Attach(wxTextCtrl* edit, Commit commit);
  // Lets go of the edit (its window is going).
  void Detach();

  // queries
  wxTextCtrl* Edit() const;
  // The user changed the text since it was last taken or set by the program.
  bool IsTyped() const;

  // Return: takes the value whatever the text.
  TypedCommit Take();
  // A button that uses the value: takes it when the text was typed; Taken when there is nothing
  // to take (no edit, or nothing typed).
  TypedCommit TakeTyped();

 private:
  struct State;
  static TypedCommit Run(State& state);
  static void TakeAfterLeaving(const std::weak_ptr<State>& weak);

  std::shared_ptr<State> m_state;
};

// A button that uses the values of several edits: takes each typed one in order and stops at the
// first refusal. False when one was refused.
[[nodiscard]] bool TakeTypedValues(std::initializer_list<CTypedEdit*> edits);
