// The handler of the signals that end the program on POSIX systems: it does only what is safe
// there, with names and bytes prepared in advance.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ending_signals.h"

namespace platform {
namespace {

// Keeps what the signal handler needs in fixed static storage, so that it can work without
// allocating memory. Ordinary code fills name slots and sets the output pointer; on a signal the
// handler writes the waiting bytes, unlinks the names in use and raises the signal again.
constexpr int temporary_slots = 4;
constexpr std::size_t temporary_name_room = 4096;
char temporary_names[temporary_slots][temporary_name_room];
volatile std::sig_atomic_t temporary_in_use[temporary_slots];
std::atomic<WaitingOutput*> waiting_output{nullptr};
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

void write_out_waiting_output() {
  WaitingOutput* output = waiting_output.load();
  if (output == nullptr) return;
  std::sig_atomic_t from = output->shown;
  // Both positions are copied and the shared ones left unchanged: shown 10 and held 30 write 20
  // bytes from offset 10.
  const std::sig_atomic_t to = output->held;
  while (from < to) {
    const ssize_t n = ::write(output->descriptor, output->bytes + from, static_cast<std::size_t>(to - from));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    from += static_cast<std::sig_atomic_t>(n);
  }
}

void show_remove_and_end(int signal_number) {
  write_out_waiting_output();
  for (int slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot] != 0) ::unlink(temporary_names[slot]);
  }
  // Ends as the signal would have: delivered again, with its default action, once this returns.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace

void install_ending_handler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal_number : ending_signals) {
    struct sigaction old_action {};
    if (::sigaction(signal_number, nullptr, &old_action) != 0 || old_action.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = show_remove_and_end;
    sigemptyset(&action.sa_mask);
    // Blocks the other ending signals while the handler runs, so that a second one cannot
    // interrupt the cleanup halfway.
    for (const int other : ending_signals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : ending_signals) sigaddset(&held, signal_number);
  ::sigprocmask(SIG_BLOCK, &held, &old_mask_);
}

// Restores the saved mask rather than unblocking, so an inner hold that ends leaves the signals
// blocked for an outer one.
EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr); }

int register_temporary(const std::string& name) {
  // The terminating zero needs room too: 4095 bytes fit, 4096 are refused.
  if (name.size() >= temporary_name_room) return -1;
  for (int slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot] != 0) continue;
    std::memcpy(temporary_names[slot], name.c_str(), name.size() + 1);
    // Set after the copy, because the handler unlinks the name of any slot whose flag is set.
    temporary_in_use[slot] = 1;
    return slot;
  }
  return -1;
}

void release_temporary(int slot) {
  if (slot >= 0) temporary_in_use[slot] = 0;
}

void show_at_ending(WaitingOutput* output) { waiting_output.store(output); }

WaitingOutput* shown_at_ending() { return waiting_output.load(); }

}  // namespace platform
