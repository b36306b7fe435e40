#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The Raman wizard's laser wavelength, as section Raman of config.ini keeps it (the text typed,
// "785" when missing). Platform-free.
std::wstring ReadIncidentWavelength(const std::filesystem::path& configIni);
// False when the file could not be written, with the system's reason in `cause` when given.
[[nodiscard]] bool WriteIncidentWavelength(const std::filesystem::path& configIni, const std::wstring& text,
                                           std::error_code* cause = nullptr);
// The wavelength in nm; none when the text is not a number above 0 (the Raman shift divides by it).
std::optional<double> ParseIncidentWavelength(std::wstring_view text);
