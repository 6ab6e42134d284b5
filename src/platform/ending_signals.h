// POSIX systems: the signals that end the program (SIGINT, SIGTERM, SIGHUP). Before the program
// ends as the signal would end it, the console's waiting output is written out and the temporary
// files being written are removed.
#pragma once

#include <signal.h>

#include <atomic>
#include <csignal>
#include <string>

namespace platform {

/// Installs the handler of the ending signals, once; a signal the program was started to ignore
/// (nohup, a background job) stays ignored.
void install_ending_handler();

/// Holds the ending signals back while it lives, so that a temporary file and its entry for the
/// handler come and go together.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t old_mask_;
};

/// Enters `name` for the handler to remove; the slot, or -1 when none is free or the name is too long.
int register_temporary(const std::string& name);

/// Takes the entry of `slot` (-1: none) out again.
void release_temporary(int slot);

/// Console output not yet written: the handler writes `bytes` from `shown` to `held` on
/// `descriptor`. Bytes are added before `held` grows; bytes being written out count as shown.
struct WaitingOutput {
  int descriptor = -1;
  const char* bytes = nullptr;
  volatile std::sig_atomic_t shown = 0;
  volatile std::sig_atomic_t held = 0;
};

/// The output the handler writes out before the program ends (nullptr: none).
void show_at_ending(WaitingOutput* output);

/// The output show_at_ending() named last.
WaitingOutput* shown_at_ending();

}  // namespace platform
