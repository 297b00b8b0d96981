/*
 * Carries a refused start as an exception with two texts built from the same folder and holder: an
 * English line for what() and a Chinese notice for the player.
 */
#include "runner/DataFolderInUse.h"

namespace Quillfen::Runner {

namespace {

std::string Line(const std::filesystem::path& folder, std::optional<long> holder) {
    return "the data folder " + folder.string() + " is in use by another quillfen (pid " +
           (holder ? std::to_string(*holder) : std::string("unknown")) + "); this one does not start";
}

} // namespace

// The base is initialized first, so Line reads folder before it is moved into _folder.
DataFolderInUse::DataFolderInUse(std::filesystem::path folder, std::optional<long> holder)
    : std::runtime_error(Line(folder, holder)), _folder(std::move(folder)), _holder(holder) {}

std::string DataFolderInUse::Notice() const {
    std::string text = "成语填字已经打开了，请回到已打开的游戏。\n数据文件夹：" + _folder.string();
    if (_holder) text += "\n（进程 " + std::to_string(*_holder) + "）";
    return text;
}

} // namespace Quillfen::Runner
