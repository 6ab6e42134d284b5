// Windows: binary standard streams, and a console window of its own kept open at the end.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "platform/console_window.h"
#include "platform/program_stop.h"

namespace platform {

namespace {

constexpr std::string_view close_window_prompt = " Press Enter to close this window.";

}  // namespace

void use_binary_standard_streams() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

bool alone_in_console_window() {
  DWORD mode = 0;
  if (!::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode)) return false;  // input is no console
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) == 1;
}

void keep_window_open_until_read(Console& console) {
  if (!alone_in_console_window()) return;
  try {
    console.ask(close_window_prompt);
  } catch (const InputEnded&) {
    // End of input counts as the reply.
  }
}

}  // namespace platform
