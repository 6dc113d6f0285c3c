#pragma once

#include <filesystem>
#include <string>

namespace posix {

enum class PlaceResult {
    Placed,
    Exists,      // the destination exists (and replacing was not asked for)
    NotRegular,  // the destination is a device, a FIFO, a socket or a folder: left as it is
    Failed,      // see the failure text
};

// Renames the finished file `from` to `to`, in the same folder. Without `replace`, an existing
// `to` is left alone. With it, only a regular file is replaced: the two are swapped in one step
// and whatever came out is checked, so nothing can put a device or a FIFO in place between the
// check and the swap (such a thing is swapped back and left as it was). `to` names the file
// itself, not a link to it.
PlaceResult placeFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
                      std::string& failure);

}  // namespace posix
