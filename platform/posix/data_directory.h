#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace posix {

// Where the game keeps its store: the --data-dir flag when given, else
// $XDG_DATA_HOME/daphnia-tank when that is an absolute path, else
// $HOME/.local/share/daphnia-tank. The result is absolute.
std::filesystem::path resolveDataDirectory(const std::optional<std::string>& dataDirFlag);

// Creates the directory and any missing parent with mode 0700 (existing ones are left as
// they are). Returns false with the reason when it cannot.
bool createPrivateDirectory(const std::filesystem::path& directory, std::string& failure);

}  // namespace posix
