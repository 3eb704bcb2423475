#pragma once
#include <string>
#include <vector>

namespace levelcheck {

// The command line of levelcheck:
//   levelcheck [options] FILE...   check level files
//   levelcheck [options] --all     check the game's levels
// options: --assets DIR (the game's assets; the source tree's by default),
// --jobs N (levels checked at once, 4), --budget N (throws one search may
// try), --markdown (print the level table), --doc PAGE (write the table
// into PAGE), --check-doc PAGE (fail when PAGE's table is not the one the
// levels give). Returns the exit status: 0 every level passes, 1 one
// fails, 2 the command was wrong.
int run_command(const std::vector<std::string>& args);

}  // namespace levelcheck
