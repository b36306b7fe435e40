#pragma once

// The acquisition thread's run state, held by the main frame as one atomic int: set by the Run,
// Pause and Single Step commands, read by the acquisition thread (which turns a single step into
// a pause) and by the views.
enum class RunState : int { Run = 0, SingleStep = 1, Pause = 2, Quit = 3 };

constexpr int ToInt(RunState state) { return static_cast<int>(state); }
