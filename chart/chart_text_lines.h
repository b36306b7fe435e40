#pragma once

#include <functional>
#include <string>
#include <vector>

// The lines a multi-line text box shows: the text split at its line ends ("\r\n", "\n" or "\r";
// a line end at the very end starts no further line), and with wordWrap each line broken at
// blanks so that it fits widthPx, a word wider than the box broken between characters.
// measureWidth gives the pixel width of a piece of text in the box's font.
std::vector<std::wstring> SplitTextBoxLines(const std::wstring& text, int widthPx, bool wordWrap,
                                            const std::function<int(const std::wstring&)>& measureWidth);
