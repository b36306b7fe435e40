#pragma once

// Ends the innermost modal dialog that is open, the program's own or the toolkit's native ones
// (message boxes, file choosers), as if the user had cancelled it. A dialog below it can end only
// once the innermost loop has returned: call again until IsModalLoopRunning says none runs.
void EndModalDialogs();

// Whether a modal loop runs below the main loop: a modal dialog of the program or of the
// toolkit, or a loop that an ended dialog has not yet left.
bool IsModalLoopRunning();
