#include "fetcher/webfetch.hpp"

#include "common/errors.hpp"
#include "common/files.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"

const char* const webfetch_job_file_name = "webfetch.dat";

bool should_fetch(const text& address_text, const text& url) {
  if (address_text != "127.0.0.1") return true;
  return text_contains(url, "localhost");
}

int webfetch_main() {
  procedure_errors errors;
  socket_start();

  // A missing or unreadable job file leaves both texts empty; the run goes on.
  const int number = free_file_number();
  open_file(webfetch_job_file_name, file_mode::input, number);
  const text url = read_line(number);
  const text output_name = read_line(number);
  close_file(number);

  // The address goes into the job file before any traffic, so it is there even when the fetch
  // fails or hangs.
  const text address = local_address_text();
  open_file(webfetch_job_file_name, file_mode::output, number);
  write_line(number, address);
  close_file(number);

  if (should_fetch(address, url)) fetch_url(url, output_name, webfetch_chunk_limit);

  socket_stop();
  return 0;
}
