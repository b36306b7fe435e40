#pragma once

// Ends every modal dialog that is open, the program's own and the toolkit's native ones (message
// boxes, file choosers), each as if the user had cancelled it.
void EndModalDialogs();
