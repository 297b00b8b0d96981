// A start on a data folder another run holds (engine/FolderLock): nothing of the folder has been
// read or written. main prints what() as one line on stderr, shows Notice() in a message box when
// the game was to open a window, and ends with ExitStatus.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Quillfen::Runner {

class DataFolderInUse : public std::runtime_error {
public:
    static constexpr int ExitStatus = 3;
    // The message box's title: the game's name as the desktop menu shows it.
    static constexpr const char* Title = "成语填字";

    DataFolderInUse(std::filesystem::path folder, std::optional<long> holder);

    const std::filesystem::path& Folder() const { return _folder; }
    std::optional<long> Holder() const { return _holder; }
    // For the player, in the game's language. Written here, not in resources/: the second run
    // reads nothing before it ends.
    std::string Notice() const;

private:
    std::filesystem::path _folder;
    std::optional<long> _holder;
};

} // namespace Quillfen::Runner
