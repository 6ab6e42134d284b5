// cif2kavel: converts a CIF into KAVEL instruction files through a short dialogue.
#include <cstdio>

#include "platform/console.h"
#include "platform/console_window.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "run/dialogue.h"

int main() {
  platform::use_binary_standard_streams();
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  platform::StreamConsole console(stdin, stdout);
  platform::DiskFileSystem files;
  int status = 0;  // 1 tells a script that the run stopped on a file it could not read
  try {
    run::run_dialogue(console, files);
  } catch (const platform::FatalStop&) {
    console.write_record(" Stop - Program terminated.");
    status = 1;
  } catch (const platform::InputEnded&) {
    // The console has ended the line; nothing is accepted for a user who is not there.
  } catch (const platform::NotEnoughMemory&) {
    // The file was not read; its message has been written and no instruction file is open.
    status = 1;
  }
  // Started from the file manager, the window would close at once: it waits to be read.
  platform::keep_window_open_until_read(console);
  console.flush();
  return status;
}
