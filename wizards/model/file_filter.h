#pragma once

#include <string>
#include <string_view>

// The file-type filter of a file dialog, from the form the pages write it in ("Text (*.txt)|
// *.txt|All Files (*.*)|*.*|": description and pattern pairs, each part ended by "|", the list
// ended by an empty part) to the toolkit's form (the same pairs joined by "|" without the closing
// empty parts). A pattern "*.*" means every file, also one without a dot, so it becomes "*"; a
// pattern list keeps its ";" separators. A description without its pattern is dropped.
std::wstring ToolkitFileFilter(std::wstring_view filter);
