#include "fetcher/webfetch.hpp"

#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"

const char* const webfetch_job_file_name = "webfetch.dat";
const text loopback_address_text = "127.0.0.1";
const text loopback_url_word = "localhost";

webfetch_job read_webfetch_job(int number) {
  procedure_errors errors;
  webfetch_job job;
  // A missing or unreadable job file leaves both texts empty; the run goes on.
  open_file(webfetch_job_file_name, file_mode::input, number);
  job.open_error = errors.value();
  job.opened = job.open_error == 0;
  job.url = read_line(number);
  job.output_name = read_line(number);
  close_file(number);
  return job;
}

fetch_decision decide_fetch(const text& address_text, const text& url) {
  if (address_text != loopback_address_text) return {true, fetch_reason::network_address};
  if (text_contains(url, loopback_url_word)) return {true, fetch_reason::loopback_named};
  return {false, fetch_reason::loopback_not_named};
}

bool should_fetch(const text& address_text, const text& url) {
  return decide_fetch(address_text, url).fetch;
}

int webfetch_main() {
  procedure_errors errors;
  socket_start();

  const int number = free_file_number();
  const webfetch_job job = read_webfetch_job(number);

  // The address goes into the job file before any traffic, so it is there even when the fetch
  // fails or hangs.
  const text address = local_address_text();
  open_file(webfetch_job_file_name, file_mode::output, number);
  write_line(number, address);
  close_file(number);

  if (should_fetch(address, job.url)) fetch_url(job.url, job.output_name, webfetch_chunk_limit);

  socket_stop();
  return 0;
}
