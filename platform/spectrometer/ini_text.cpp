/*
 * Collects, in file order, the trimmed key = value pairs of the one section named in an INI text
 * and skips comments and other sections. Any other line inside that section only marks the result
 * as not well-formed.
 */
#include "platform/spectrometer/ini_text.h"

#include "platform/spectrometer/sim_text.h"

IniSection ReadIniSection(std::string_view text, std::string_view section)
{
    // A leading UTF-8 byte-order mark is dropped so that it does not become part of the first
    // header or key.
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());

    IniSection result;
    // Starts true so that lines before any header belong to the section.
    bool inSection = true;
    while (!text.empty()) {
        // CR and LF each end a line, so a CR LF pair leaves an empty line between them, which is
        // skipped.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' turns the section off, so the lines under it are ignored.
            inSection = close != std::string_view::npos && EqualsNoCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection)
            continue;
        const std::size_t equals = line.find('=');
        // A line without '=' or with an empty key, such as "=5", is skipped and clears wellFormed;
        // reading goes on.
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
            result.wellFormed = false;
            continue;
        }
        result.entries.emplace_back(std::string(Trim(line.substr(0, equals))),
                                    std::string(Trim(line.substr(equals + 1))));
    }
    return result;
}
