#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <string>
#include <utility>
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

// A program started in a folder, as RunIn starts it, whose standard input is a pipe the test
// writes to while it runs, so that the test can stop it half-way.
class RunningProgram {
 public:
  RunningProgram(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& args) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("cannot make a pipe");
    input_ = pipe_ends[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto err = (folder / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[0]);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
  }
  ~RunningProgram() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void Write(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t written = write(input_, text.data() + at, text.size() - at);
      if (written <= 0) throw std::runtime_error("the program stopped reading");
      at += static_cast<std::size_t>(written);
    }
  }

  // Sends `signal` and waits for the end; the status as waitpid gives it.
  int Stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    waitpid(std::exchange(pid_, 0), &status, 0);
    return status;
  }

 private:
  pid_t pid_ = 0;
  int input_ = -1;
};

// Whether `condition` came true within `seconds`, looking every few milliseconds.
inline bool Eventually(const std::function<bool()>& condition, int seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The built vantor-score, as the program tests name it.
inline Run RunScore(const std::filesystem::path& folder, const std::vector<std::string>& args,
                    const std::string& input = "") {
  return RunIn(folder, VANTOR_SCORE, args, input);
}

}  // namespace vantor::testing
