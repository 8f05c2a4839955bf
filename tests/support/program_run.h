#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <functional>
#include <set>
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

namespace detail {

// The redirections a program starts with, set up in order in the new process.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Flags that open a stream's file afresh for the program to write.
inline constexpr int kReplace = O_WRONLY | O_CREAT | O_TRUNC;

// Starts `program` in `folder` once `actions` have set up its streams: relative paths in `args`
// are the folder's, as in a tutor's shell. Only the new process changes folder; the test's own
// stays where it is.
inline pid_t Spawn(const std::filesystem::path& folder, const std::string& program,
                   const std::vector<std::string>& args, FileActions& actions) {
  // Last, so that the streams' paths are read as the test gives them.
  posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  return pid;
}

}  // namespace detail

// The files RunIn keeps a program's standard streams in, which it leaves in the folder.
inline const std::set<std::string> kRunFiles = {"stdin", "stdout", "stderr"};

// Runs `program` in `folder` with `input` on standard input, as a shell would, and collects
// what it writes.
inline Run RunIn(const std::filesystem::path& folder, const std::string& program,
                 const std::vector<std::string>& args, const std::string& input = "") {
  const auto in = folder / "stdin";
  const auto out = folder / "stdout";
  const auto err = folder / "stderr";
  WriteFile(in, input);

  detail::FileActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 1, out.c_str(), detail::kReplace, 0644);
  posix_spawn_file_actions_addopen(actions.get(), 2, err.c_str(), detail::kReplace, 0644);
  const pid_t pid = detail::Spawn(folder, program, args, actions);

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
    const auto err = folder / "stderr";
    detail::FileActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), pipe_ends[0], 0);
    posix_spawn_file_actions_addclose(actions.get(), pipe_ends[1]);
    posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 2, err.c_str(), detail::kReplace, 0644);
    try {
      pid_ = detail::Spawn(folder, program, args, actions);
    } catch (...) {
      close(pipe_ends[0]);
      close(input_);
      throw;
    }
    close(pipe_ends[0]);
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
