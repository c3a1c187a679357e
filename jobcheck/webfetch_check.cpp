// `jobcheck webfetch`: the fetcher's run told step by step, each decision taken by the fetcher's
// own code (webfetch.cpp, download.cpp, sockets.cpp): the job file, the URL's split, the
// request, the loopback rule and the lookups, but no connection.
#include <cstring>

#include "common/files/files.hpp"
#include "common/files/os_files.hpp"
#include "common/text/number.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"
#include "fetcher/webfetch.hpp"
#include "jobcheck/jobcheck.hpp"

namespace {

constexpr int host_name_size = 255;

// The port of a socket address record, which holds it in network byte order.
int port_number(uint16_t network_order) {
  uint8_t bytes[2];
  std::memcpy(bytes, &network_order, sizeof bytes);
  return bytes[0] * 256 + bytes[1];
}

// The folder part of a file name: up to its last "\" or "/"; "." for none.
text folder_of(const text& name) {
  const size_t separator = name.find_last_of("\\/");
  if (separator == text::npos) return ".";
  if (separator == 0) return name.substr(0, 1);
  return name.substr(0, separator);
}

// Whether the output file can be made where it is named; the reason why not.
bool output_file_line(const text& name, report& out, std::vector<text>& why_not) {
  text problem;
  text fine;
  if (name.empty()) {
    problem = "the name is empty";
  } else if (unusable_file_name(name)) {
    problem = name.find_first_of("*?") != text::npos ? "the name holds \"*\" or \"?\""
                                                     : "the name is longer than 255 bytes";
  } else {
    const os_file_attributes file = current_os_files().attributes_of(name);
    if (file.exists) {
      const input_file held = file.directory ? input_file{} : open_for_input(name);
      close_file(held.number);
      if (file.directory) {
        problem = "the name is a folder's";
      } else if (file.read_only) {
        problem = "the file is read-only, so it would keep its content";
      } else if (!held.opened && held.error == error_permission_denied) {
        problem = "the file is held open by another program, so it would keep its content";
      } else {
        fine = "exists, and would be replaced by the answer's body";
      }
    } else {
      const text folder = folder_of(name);
      const os_file_attributes place = current_os_files().attributes_of(folder);
      if (!place.exists) {
        problem = "its folder " + shown(folder) + " does not exist";
      } else if (!place.directory) {
        problem = shown(folder) + " is not a folder";
      } else if (place.read_only) {
        problem = "no file may be made in its folder " + shown(folder);
      } else {
        fine = "does not exist yet, and would be made for the answer's body";
      }
    }
  }
  if (problem.empty()) {
    out.line("output file: " + fine);
    return true;
  }
  out.line("output file: cannot be made: " + problem + "; nothing would be stored");
  why_not.push_back("the answer's body could not be stored: " + problem);
  return false;
}

void fetch_lines(const text& host, const text& output_name, report& out,
                 std::vector<text>& why_not) {
  socket_address record;
  resolve_endpoint(host, http_service_name, connection_protocol_name, record);
  const text whose = host.empty() ? text("the empty name, the machine itself") : shown(host);
  bool connects = true;
  if (record.address == 0) {
    out.line("host address: none: " + whose + " is not found; webfetch would connect nowhere and " +
             "touch no output file");
    why_not.push_back("the host " + shown(host) + " is not found");
    connects = false;
    // Not looked up by webfetch once the host is not found; told for what it would be.
    uint16_t port = 0;
    if (current_net().service_port(http_service_name, connection_protocol_name, port)) {
      record.port = port;
    }
  } else {
    out.line("host address: " + address_text(record.address) + ", the first address of " + whose);
  }
  const text service = shown(http_service_name) + " over " + shown(connection_protocol_name);
  if (record.port == 0) {
    out.line("port: none: the services list has no " + service + "; the connection would fail");
    if (connects) why_not.push_back("the services list has no " + service);
    connects = false;
  } else {
    out.line("port: " + integer_text(port_number(record.port)) + ", the services list's port of " +
             service + " (a port in the URL plays no part)");
  }
  if (connects) {
    out.line("connection: webfetch would connect to " + address_text(record.address) + " port " +
             integer_text(port_number(record.port)) + " and send the request; jobcheck did not");
    output_file_line(output_name, out, why_not);
  } else {
    out.line("output file: untouched, as no connection would be made");
  }
}

}  // namespace

int check_webfetch(report& out) {
  std::vector<text> why_not;
  out.line("jobcheck: what webfetch would do in this folder; nothing here is changed");
  socket_start();

  const text name = webfetch_job_file_name;
  const os_file_attributes attributes = current_os_files().attributes_of(name);
  const webfetch_job job = read_webfetch_job(free_file_number());
  if (job.opened) {
    out.line("job file: " + name + ", exists");
  } else {
    unopened_job_file_line(out, name, attributes.exists, job.open_error,
                           "the URL and the output file name are empty", why_not);
  }
  text_lines(out, "URL, line 1", job.url, job.url.empty() ? text(" (empty)") : text());
  text_lines(out, "output file name, line 2", job.output_name,
             job.output_name.empty() ? text(" (empty)") : text());
  if (job.url.empty()) why_not.push_back("the URL is empty");

  text scheme;
  text host;
  text path;
  split_url(job.url, scheme, host, path);
  text_lines(out, "scheme", scheme, " (it plays no part)");
  text_lines(out, "host", host);
  text_lines(out, "path", path);
  const text request = request_text(path);
  const text sent = sent_request_bytes(request);
  out.line("request: " + shown(sent) + ", " + integer_text(static_cast<int64_t>(sent.size())) +
           " bytes");
  if (sent != request) {
    out.line("request: cut from " + integer_text(static_cast<int64_t>(request.size())) +
             " bytes by the 4095-byte send buffer, or at a zero byte");
  }
  out.line("request bytes: " + byte_list(sent));

  const text own_name = net_host_name(host_name_size);
  const text address = local_address_text();
  out.line("machine address: " + address + ", the first address of the machine's own name " +
           shown(own_name));
  if (!job.opened && job.open_error == error_permission_denied) {
    out.line("afterwards: " + name + " keeps its content, as webfetch cannot rewrite a file held " +
             "open either");
  } else {
    out.line("afterwards: " + name + " holds " + shown(address) + " and CR LF, written before " +
             "any connection");
  }
  const fetch_decision decision = decide_fetch(address, job.url);
  switch (decision.reason) {
    case fetch_reason::network_address:
      out.line("fetch: yes: the machine's address is not " + loopback_address_text);
      break;
    case fetch_reason::loopback_named:
      out.line("fetch: yes: the machine's address is " + loopback_address_text +
               " and the URL holds " + shown(loopback_url_word));
      break;
    case fetch_reason::loopback_not_named:
      out.line("fetch: no: the machine's address is " + loopback_address_text +
               " and the URL does not hold " + shown(loopback_url_word) +
               " (letter case counting)");
      why_not.push_back("the fetch is skipped by the loopback rule");
      break;
  }
  if (decision.fetch) {
    fetch_lines(host, job.output_name, out, why_not);
  } else {
    out.line("host address: not looked up, as there is no fetch");
    out.line("output file: untouched, as there is no fetch");
  }
  socket_stop();

  if (why_not.empty()) {
    out.line("result: the request would be sent and the body stored (exit code 0)");
    return run_as_planned;
  }
  out.line("result: the run would do nothing useful (exit code 1):");
  for (const text& why : why_not) out.line("why: " + why);
  return run_does_nothing;
}
