#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"

extern char** environ;

namespace vantor::testing {

struct Run {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` in `folder` with `input` on standard input, as a shell would, and collects
// what it writes.
inline Run RunIn(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& args, const std::string& input = "") {
  const auto in = folder / "stdin";
  const auto out = folder / "stdout";
  const auto err = folder / "stderr";
  WriteFile(in, input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Relative paths in `args` are the folder's, as in a tutor's shell.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  std::filesystem::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);

  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// The built vantor-score, as the program tests name it.
inline Run RunScore(const std::filesystem::path& folder, const std::vector<std::string>& args,
                    const std::string& input = "") {
  return RunIn(folder, VANTOR_SCORE, args, input);
}

}  // namespace vantor::testing
