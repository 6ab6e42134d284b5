// cif2kavel: converts a CIF into KAVEL instruction files through a short dialogue.
#include <cstdio>

#include "dialogue/run/dialogue.h"
#include "platform/console.h"
#include "platform/console_window.h"
#include "platform/files.h"
#include "platform/program_stop.h"

int main() {
  platform::use_binary_standard_streams();
  static char output_buffer[1 << 16];
  std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
  platform::StreamConsole console(stdin, stdout);
  platform::DiskFileSystem files;
  try {
    run_dialogue(console, files);
  } catch (const platform::FatalStop&) {
    console.write_record(" Stop - Program terminated.");
  } catch (const platform::InputEnded&) {
    // The console has ended the line; nothing is accepted for a user who is not there.
  } catch (const platform::NotEnoughMemory&) {
    // The file was not read; its message has been written and no instruction file is open.
  }
  // Started from the file manager, the window would close at once: it waits to be read.
  platform::keep_window_open_until_read(console);
  console.flush();
  return 0;
}
