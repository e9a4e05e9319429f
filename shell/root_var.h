#pragma once

#include <string_view>

namespace shell {

// A value the game keeps on the root under its name: the level flags, a scene's variables. The
// type is what the rows read and write; the driver reports every one by its name.
template <class T>
struct RootVar {
  std::string_view name;
};

// The level progress of the map: level 1 done, level 2 done, level 3 reached.
inline constexpr RootVar<int> selectNo1{"selectNo1"};
inline constexpr RootVar<int> selectNo2{"selectNo2"};
inline constexpr RootVar<int> selectNo3{"selectNo3"};

}  // namespace shell
