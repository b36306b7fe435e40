#pragma once

// The low-level side of SIGTERM and SIGINT, below the handler wx runs in its event loop.
//
// wx's own signal handler wakes the event loop with one byte in a pipe and takes for granted
// that two signals never write it before the loop has read it: two signals at the same moment
// (Ctrl+C twice, or SIGINT and SIGTERM from a logout) write twice and stop the program in wx's
// assertion box. Once wx has its handlers, RelayFirstTerminationSignal puts one of ours in front
// of them: the first termination signal goes on to wx, any later one does nothing (the end has
// begun), and while it runs the other termination signal and SIGCHLD, which wx handles through
// the same pipe, wait.
//
// Called on the main thread after wxApp::SetSignalHandler for both signals; calling it again
// changes nothing.
void RelayFirstTerminationSignal();
