#include "jobcheck/dry_run.hpp"

dry_run::dry_run(int columns, int rows)
    : files(os_files_seam.device()),
      console(columns, rows),
      clock(clock_seam.device()),
      desktop(desktop_seam.device()),
      net(net_seam.device()),
      files_before_(os_files_seam.installed()),
      console_before_(console_seam.installed()),
      clock_before_(clock_seam.installed()),
      delay_before_(delay_seam.installed()),
      desktop_before_(desktop_seam.installed()),
      net_before_(net_seam.installed()) {
  os_files_seam.install(&files);
  console_seam.install(&console);
  clock_seam.install(&clock);
  delay_seam.install(&delay);
  desktop_seam.install(&desktop);
  net_seam.install(&net);
  // As the program's start: colours 7 on 0, no scroll pending; the dry console keeps no mode.
  console_start();
}

dry_run::~dry_run() {
  os_files_seam.install(files_before_);
  console_seam.install(console_before_);
  clock_seam.install(clock_before_);
  delay_seam.install(delay_before_);
  desktop_seam.install(desktop_before_);
  net_seam.install(net_before_);
}
