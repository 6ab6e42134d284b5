// Child processes for the tests: fork and exec with a watchdog thread on POSIX systems,
// CreateProcessW and a bounded wait on Windows.
#include "support/child_process.h"

#include <cstring>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace test_support {

// Starts a test's program with its streams redirected and reports how it ended; the Windows and
// POSIX halves define the same ChildProcess methods, each over its own State. The constructor
// leaves a process in State when the start succeeded, and the other methods check State first, so
// calling them on a child that did not start is harmless. wait() hands out the outcome once,
// close_stdin() may be called again, and the destructor kills and collects a child that has not
// been collected. Splitting a command prefix into words stands apart from State.
std::vector<std::string> split_command_prefix(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank ends the last word, so nothing is left to push after the loop. Runs of
  // separators give no empty words: "a;; b" gives "a" and "b".
  for (const char c : text + ' ') {
    if (c == ' ' || c == ';' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  // The first call measures and the second converts. The length is passed explicitly, so no
  // terminator is counted in n.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// One argument as the C runtime's command-line parser splits it back.
std::wstring quoted(const std::wstring& argument) {
  // An empty argument goes on to be quoted, since without quotes it would vanish from the command
  // line.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them. One backslash before a quote becomes
    // three: two for itself and one that escapes the quote.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // The closing quote follows these, so each is doubled; otherwise the last one would escape it.
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

HANDLE open_stream(const std::string& path, bool for_writing) {
  // The child receives this handle by inheritance, so it must be created inheritable.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const std::wstring name = path.empty() ? L"NUL" : wide(path);
  return ::CreateFileW(name.c_str(), for_writing ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherited, for_writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// process stays null unless CreateProcessW succeeded. Once waited is set, the process has ended
// and the destructor has just its handle to close.
struct ChildProcess::State {
  HANDLE process = nullptr;
  HANDLE stdin_writer = INVALID_HANDLE_VALUE;
  bool waited = false;
};

ChildProcess::ChildProcess(const ChildCommand& command) : state_(std::make_unique<State>()) {
  std::wstring line;
  for (const auto& argument : command.program_and_arguments)
    line += (line.empty() ? L"" : L" ") + quoted(wide(argument));
  HANDLE in = INVALID_HANDLE_VALUE;
  if (command.stdin_pipe) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Both ends come out inheritable. The writing end is then withdrawn, since a copy of it in the
    // child would keep the child from reading end of input after close_stdin().
    if (::CreatePipe(&in, &state_->stdin_writer, &inherited, 0)) {
      ::SetHandleInformation(state_->stdin_writer, HANDLE_FLAG_INHERIT, 0);
    } else {
      in = INVALID_HANDLE_VALUE;
    }
  } else {
    in = open_stream(command.stdin_path, false);
  }
  const HANDLE out = open_stream(command.stdout_path, true);
  const HANDLE err = open_stream(command.stderr_path, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION info{};
  const std::wstring program = wide(command.program_and_arguments.empty() ? "" : command.program_and_arguments[0]);
  const std::wstring directory = wide(command.directory);
  // line.data() is passed because CreateProcessW may write into the command-line buffer.
  if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
      ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       directory.empty() ? nullptr : directory.c_str(), &startup, &info)) {
    ::CloseHandle(info.hThread);
    state_->process = info.hProcess;
  }
  // The child holds its own copies by now. Ours are closed whether or not it started, so that the
  // pipe's reading end goes away with the child.
  for (const HANDLE h : {in, out, err}) {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
}

ChildProcess::~ChildProcess() {
  close_stdin();
  if (state_->process == nullptr) return;
  if (!state_->waited) {
    ::TerminateProcess(state_->process, 1);
    ::WaitForSingleObject(state_->process, INFINITE);
  }
  ::CloseHandle(state_->process);
}

bool ChildProcess::started() const { return state_->process != nullptr; }

bool ChildProcess::running() {
  return state_->process != nullptr && !state_->waited && ::WaitForSingleObject(state_->process, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::write_stdin(const std::string& bytes) {
  DWORD written = 0;
  return state_->stdin_writer != INVALID_HANDLE_VALUE &&
         ::WriteFile(state_->stdin_writer, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

void ChildProcess::close_stdin() {
  if (state_->stdin_writer != INVALID_HANDLE_VALUE) ::CloseHandle(state_->stdin_writer);
  state_->stdin_writer = INVALID_HANDLE_VALUE;
}

bool ChildProcess::send_signal(int) { return false; }

bool ChildProcess::pause() { return false; }

void ChildProcess::resume() {}

std::vector<std::string> ChildProcess::open_files() { return {}; }

ChildEnd ChildProcess::wait(std::chrono::milliseconds bound) {
  ChildEnd end;
  if (state_->process == nullptr || state_->waited) return end;
  end.started = true;
  if (::WaitForSingleObject(state_->process, static_cast<DWORD>(bound.count())) != WAIT_OBJECT_0) {
    ::TerminateProcess(state_->process, 1);
    ::WaitForSingleObject(state_->process, INFINITE);
    // The exit code 1 given to TerminateProcess is not reported: exited stays false and
    // exit_status stays -1.
    end.timed_out = true;
  }
  state_->waited = true;
  DWORD code = 0;
  if (!end.timed_out && ::GetExitCodeProcess(state_->process, &code)) {
    end.exited = true;
    end.exit_status = static_cast<int>(code);
  }
  return end;
}

#else

namespace {

// In the child between fork and exec: only calls that are safe there. Reports errno on `report`
// and ends when something fails.
[[noreturn]] void fail_in_child(int report) {
  // errno is saved first because write may change it.
  const int error = errno;
  [[maybe_unused]] const ssize_t n = ::write(report, &error, sizeof error);
  ::_exit(127);
}

// Runs in the forked child and does not return: execv replaces the process image, or the errno of
// the failed step goes to `report`.
[[noreturn]] void become(const ChildCommand& command, char* const* argv, int stdin_reader, int report) {
  const auto fail = [report]() { fail_in_child(report); };
  // This comes before the streams are opened, so relative stream paths and a relative program path
  // are resolved in the new directory.
  if (!command.directory.empty() && ::chdir(command.directory.c_str()) != 0) fail();
  const struct {
    const std::string& path;
    int flags;
    int target;
  } streams[] = {{command.stdin_path, O_RDONLY, 0},
                 {command.stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 1},
                 {command.stderr_path, O_WRONLY | O_CREAT | O_TRUNC, 2}};
  for (const auto& stream : streams) {
    // The pipe takes precedence over stdin_path. The duplicate on descriptor 0 has no
    // close-on-exec flag, so it survives execv while the original is closed.
    if (stream.target == 0 && stdin_reader >= 0) {
      if (::dup2(stdin_reader, 0) < 0) fail();
      continue;
    }
    const int fd = ::open(stream.path.empty() ? "/dev/null" : stream.path.c_str(), stream.flags, 0666);
    if (fd < 0 || ::dup2(fd, stream.target) < 0) fail();
    ::close(fd);
  }
  // The program starts with the signals as a shell would give them, whatever the test runner set.
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE}) ::signal(s, SIG_DFL);
  // The mask of blocked signals survives exec, so it has to be emptied here for the program to
  // receive them.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (command.limits.address_space != 0) {
    const rlimit limit{command.limits.address_space, command.limits.address_space};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) fail();
  }
  // Must follow the loop that resets the signals, which would undo it. An ignored signal stays
  // ignored across exec.
  if (command.limits.file_size != 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{command.limits.file_size, command.limits.file_size};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) fail();
  }
  ::execv(argv[0], argv);
  fail_in_child(report);
}

}  // namespace

// pid is set once exec is known to have succeeded. reaped means that waitpid has collected the
// child; from then on the system may reuse the pid, so it must not be signalled. waited records
// that wait() was called.
struct ChildProcess::State {
  pid_t pid = -1;
  int stdin_writer = -1;
  bool waited = false;
  bool reaped = false;
  int status = 0;
};

ChildProcess::ChildProcess(const ChildCommand& command) : state_(std::make_unique<State>()) {
  if (command.program_and_arguments.empty()) return;
  // execv wants writable char pointers, so the words are copied. Building argv before the fork
  // spares the child from allocating memory.
  std::vector<std::string> words = command.program_and_arguments;
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int in[2] = {-1, -1};
  if (command.stdin_pipe && ::pipe(in) != 0) return;
  if (command.stdin_pipe) ::signal(SIGPIPE, SIG_IGN);  // a child that has ended fails the write instead
  for (const int fd : in) {
    // Without this the child would keep the writing end of its own stdin pipe across exec and not
    // see end of input.
    if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  int report[2];
  if (::pipe(report) != 0) return;
  ::fcntl(report[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(report[1], F_SETFD, FD_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) become(command, argv.data(), in[0], report[1]);
  ::close(report[1]);
  if (in[0] >= 0) ::close(in[0]);
  state_->stdin_writer = in[1];
  if (pid < 0) {
    ::close(report[0]);
    return;
  }
  // The read blocks until the child settles the matter: a successful exec closes the child's
  // report[1] and gives n == 0, a failure sends errno and gives n > 0. Our copy of report[1] must
  // be closed by now, or the end would not show.
  int error = 0;
  ssize_t n = 0;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  state_->pid = pid;
  if (n > 0) {  // exec failed: the child has ended already
    ::waitpid(pid, &state_->status, 0);
    // The child is collected already; -1 makes started() false and keeps the destructor from
    // signalling that pid.
    state_->pid = -1;
  }
}

ChildProcess::~ChildProcess() {
  close_stdin();
  if (state_->pid < 0 || state_->reaped) return;
  ::kill(state_->pid, SIGKILL);
  ::waitpid(state_->pid, &state_->status, 0);
}

bool ChildProcess::started() const { return state_->pid >= 0; }

bool ChildProcess::running() {
  if (state_->pid < 0 || state_->reaped) return false;
  // This is more than a query: a child found ended is collected here, and its status is kept for a
  // later wait().
  if (::waitpid(state_->pid, &state_->status, WNOHANG) == state_->pid) state_->reaped = true;
  return !state_->reaped;
}

bool ChildProcess::write_stdin(const std::string& bytes) {
  std::size_t written = 0;
  // A pipe may take part of the bytes, so the rest is offered again until all are written or a
  // write fails.
  while (state_->stdin_writer >= 0 && written < bytes.size()) {
    const ssize_t n = ::write(state_->stdin_writer, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return written == bytes.size();
}

void ChildProcess::close_stdin() {
  if (state_->stdin_writer >= 0) ::close(state_->stdin_writer);
  // The reset lets the destructor call this again without closing a descriptor twice.
  state_->stdin_writer = -1;
}

// kill also succeeds on an ended child that is not yet collected, so running() collects it first
// and the result is then false.
bool ChildProcess::send_signal(int signal) { return running() && ::kill(state_->pid, signal) == 0; }

bool ChildProcess::pause() {
  if (!running() || ::kill(state_->pid, SIGSTOP) != 0) return false;
  for (;;) {
    // SIGSTOP takes effect some time after kill returns. WUNTRACED makes waitpid report the stop
    // as well as the end, so true means that the child stands still.
    const pid_t got = ::waitpid(state_->pid, &state_->status, WUNTRACED);
    if (got < 0 && errno == EINTR) continue;
    if (got != state_->pid) return false;
    if (WIFSTOPPED(state_->status)) return true;
    state_->reaped = true;  // it ended before it stopped
    return false;
  }
}

void ChildProcess::resume() {
  if (state_->pid >= 0 && !state_->reaped) ::kill(state_->pid, SIGCONT);
}

std::vector<std::string> ChildProcess::open_files() {
  std::vector<std::string> paths;
  if (!running()) return paths;
  const std::string directory = "/proc/" + std::to_string(state_->pid) + "/fd";
  DIR* descriptors = ::opendir(directory.c_str());
  if (descriptors == nullptr) return paths;
  while (const dirent* entry = ::readdir(descriptors)) {
    char target[4096];
    const ssize_t n = ::readlink((directory + "/" + entry->d_name).c_str(), target, sizeof target);
    if (n > 0) paths.emplace_back(target, static_cast<std::size_t>(n));
  }
  ::closedir(descriptors);
  return paths;
}

ChildEnd ChildProcess::wait(std::chrono::milliseconds bound) {
  ChildEnd end;
  if (state_->pid < 0 || state_->waited) return end;
  end.started = true;
  state_->waited = true;
  // A child collected by running() or pause() cannot be waited for again; the status they stored
  // is read below.
  if (!state_->reaped) {
    // The watchdog kills the child when the bound runs out before it has ended.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool killed = false;
    std::thread watchdog([&] {
      std::unique_lock lock(mutex);
      // The predicate covers a child that ends before the watchdog starts to wait: done is then
      // already true and wait_for returns at once.
      if (!ended.wait_for(lock, bound, [&] { return done; })) {
        killed = true;
        ::kill(state_->pid, SIGKILL);
      }
    });
    while (::waitpid(state_->pid, &state_->status, 0) < 0 && errno == EINTR) {
    }
    {
      const std::lock_guard lock(mutex);
      done = true;
    }
    ended.notify_one();
    // The join comes before killed is read and before the locals that the thread refers to go out
    // of scope.
    watchdog.join();
    state_->reaped = true;
    end.timed_out = killed;
  }
  // A timeout is reported by itself: signal stays 0 although SIGKILL was sent.
  if (end.timed_out) return end;
  if (WIFEXITED(state_->status)) {
    end.exited = true;
    end.exit_status = WEXITSTATUS(state_->status);
  } else if (WIFSIGNALED(state_->status)) {
    end.signal = WTERMSIG(state_->status);
  }
  return end;
}

#endif

ChildEnd run_child(const ChildCommand& command, std::chrono::milliseconds bound) {
  ChildProcess child(command);
  return child.wait(bound);
}

}  // namespace test_support
