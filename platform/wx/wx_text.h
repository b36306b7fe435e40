#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

// The one place where the program's wide text meets wxString.
inline wxString ToWx(std::wstring_view text) { return wxString(text.data(), text.size()); }

inline std::wstring FromWx(const wxString& text) { return text.ToStdWstring(); }
