#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where Kivra finds its tool and keeps its two files, and the tool's command.
struct KivraFiles {
  std::filesystem::path programFolder;  // Kivra's own folder, which holds the tool
  std::filesystem::path dataFolder;     // where devlist.txt and device.ini live

  // The folders of this user: the folder of the running program and the user's configuration
  // folder ($XDG_CONFIG_HOME, or ~/.config), itself, without a subfolder.
  static KivraFiles ForCurrentUser();

  std::filesystem::path ToolPath() const;
  std::filesystem::path ListingPath() const;
  std::filesystem::path ResultPath() const;

  // The arguments the tool gets after its own path: the status command for the vendor's devices.
  std::vector<std::string> ToolArguments() const;

  // The command as the dialog shows it: the tool with its arguments and the listing it writes.
  // It is shown only; the tool is started with ToolArguments() and never through a shell.
  std::wstring CommandText() const;
};
