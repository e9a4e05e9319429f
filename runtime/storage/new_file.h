#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/storage/file_io.h"

namespace rt {

// The names a new file may take, best first: the name for 1, then for 2, 3, ...
using NameForNumber = std::function<std::string(int number)>;

// Writes `bytes` as a new file in `folder` under the first name of `nameFor` that nothing has
// taken, and returns its path. It never replaces a file, not even one another program makes at
// the same moment: the bytes go to a temporary file beside it (".NAME.K.tmp", made only where
// none is), which is flushed, closed and then given the name in one step that fails when the
// name is taken; the folder is flushed last. A crash at any moment leaves no new file or the
// whole one, and at worst a temporary file. The folder must exist. On a failure the temporary
// file is removed where possible; if only the last step failed, the file is in place but may not
// yet survive a power cut. At most `mostNames` names are tried.
IoResult<std::filesystem::path> writeNewFile(FileIo& io, const std::filesystem::path& folder,
                                             const NameForNumber& nameFor, std::string_view bytes,
                                             int mostNames = 10000);

}  // namespace rt
