// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// `jobcheck webfetch`: the fetcher's own run on the dry devices. Why comes from the plan (the
// job as read, the address and the fetch decision) and the outcome (the URL's parts, the
// connection step, the request as sent, the output file); what, from what the devices recorded
// (the files, the look-ups, the connection and its bytes).
#include "common/files/files.hpp"
#include "common/text/number.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"
#include "fetcher/webfetch.hpp"
#include "jobcheck/dry_run.hpp"
#include "jobcheck/effect_lines.hpp"
#include "jobcheck/jobcheck.hpp"
#include "jobcheck/quoting.hpp"
#include "jobcheck/rule_wording.hpp"

namespace {

void url_lines(const url_parts& url, report& out) {
  if (url.has_colon) {
    text_lines(out, "scheme", url.scheme, " (it plays no part)");
  } else {
    out.line("scheme: none: the URL holds no \":\"");
  }
  if (url.has_colon && url.skipped != "//") {
    text_lines(out, "host", url.host,
               " (the two bytes after the \":\" are skipped unseen: " + shown(url.skipped) + ")");
  } else {
    text_lines(out, "host", url.host);
  }
  text_lines(out, "path", url.path);
}

// The lines of the connection step and of the output file, from the fetch's outcome and what
// the dry connection recorded.
void fetch_lines(const webfetch_run& ran, const dry_run& run, report& out,
                 std::vector<text>& why_not) {
  const fetch_outcome& fetch = ran.outcome.fetch;
  const text& host = fetch.url.host;
  const text& output_name = ran.plan.job.output_name;
  const text whose = host.empty() ? text("the empty name, the machine itself") : shown(host);
  const text service = shown(http_service_name) + " over " + shown(connection_protocol_name);
  const text address = address_text(fetch.record.address);
  const int port = port_number(fetch.record.port);
  switch (fetch.connection.end) {
    case connection_end::no_socket:
      out.line("host address: not looked up: no socket could be made");
      why_not.push_back("no socket could be made");
      return;
    case connection_end::host_not_found:
      out.line("host address: none: " + whose + " is not found; webfetch would connect nowhere " +
               "and touch no output file");
      why_not.push_back("the host " + shown(host) +
                        " is not found: all of it, as cut from the URL, is the name looked up");
      return;
    default:
      break;
  }
  out.line("host address: " + address + ", the first address of " + whose);
  if (fetch.connection.end == connection_end::no_port) {
    out.line("port: none: the services list has no " + service + "; the connection would fail");
    why_not.push_back("the services list has no " + service);
    return;
  }
  out.line("port: " + integer_text(port) + ", the services list's port of " + service +
           " (a port in the URL plays no part)");
  const dry_connection* connection =
      run.net.connections().empty() ? nullptr : &run.net.connections().back();
  if (fetch.connection.end == connection_end::failed) {
    if (connection != nullptr && connection->no_route) {
      out.line("connection: none: this machine has no route to " + address +
               " (asked without sending anything); webfetch's connection would fail and touch "
               "no output file");
      why_not.push_back("this machine has no route to " + address);
    } else {
      out.line("connection: to " + address + " port " + integer_text(port) + " would fail");
      why_not.push_back("the connection to " + address + " port " + integer_text(port) +
                        " would fail");
    }
    return;
  }
  out.line("connection: to " + address + " port " + integer_text(port) +
           ", taken as made; jobcheck made none");
  const text sent = connection != nullptr ? connection->sent : text();
  text_lines(out, "sent", sent, ", " + integer_text(static_cast<int64_t>(sent.size())) + " bytes");
  if (fetch.cut_at_capacity || fetch.cut_at_zero) {
    out.line("sent: cut from the request's " +
             integer_text(fetch.request_bytes) + " bytes " +
             (fetch.cut_at_capacity
                  ? "by the send buffer of " + integer_text(send_buffer_capacity) + " bytes"
                  : text("at its first zero byte")));
  }
  if (!fetch.output_replaced) {
    const text problem = output_name.empty()
                             ? text("the name is empty")
                             : file_error_words(fetch.output_error, fetch.output_reason);
    out.line("output file: none: " + problem + "; nothing would be stored");
    why_not.push_back(output_name.empty()
                          ? text("the answer's body could not be stored: the name is empty")
                          : unwritten_why("the answer's body", shown(output_name),
                                          run.files.fate_of(output_name), fetch.output_error,
                                          fetch.output_reason));
    return;
  }
  out.line("answer: jobcheck asks the server nothing, and what is stored depends on its answer: "
           "an HTTP/1.0 or HTTP/1.1 404 stores nothing, any other answer its body (a 301's "
           "too, not followed); a server that closes at once (as jobcheck's connection does "
           "below), or says nothing for " +
           integer_text(receive_timeout_ms / 1000) + " s, leaves " + shown_name(output_name) +
           " empty; its old bytes are gone whatever comes");
}

}  // namespace

int check_webfetch(report& out) {
  std::vector<text> why_not;
  out.line("jobcheck: what webfetch would do in this folder; nothing here is changed");

  // The fetcher's own run, from the first step to the last. Its console model is never
  // written to.
  dry_run run(assumed_console_size.columns, assumed_console_size.rows);
  const webfetch_run ran = run_webfetch();
  const webfetch_plan& plan = ran.plan;

  const text name = webfetch_job_file_name;
  const webfetch_job& job = plan.job;
  if (job.opened) {
    out.line("job file: " + name + ", exists");
  } else {
    unopened_job_file_line(out, name, job.open_error, job.open_reason,
                           "the URL and the output file name are empty", why_not);
  }
  text_lines(out, "URL, line 1", job.url, job.url.empty() ? text(" (empty)") : text());
  text_lines(out, "output file name, line 2", job.output_name,
             job.output_name.empty() ? text(" (empty)") : text());
  if (job.line_with_lf != 0) {
    out.line("job file: line " + integer_text(job.line_with_lf) + " holds an LF: " + lf_rule);
  }
  if (job.url.empty()) why_not.push_back("the URL is empty");

  const text own_name = run.net.own_names().empty() ? text() : run.net.own_names().front();
  out.line("machine address: " + plan.address + ", the first address of the machine's own name " +
           shown(own_name));
  switch (plan.decision.reason) {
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
  const fetch_outcome& fetch = ran.outcome.fetch;
  const bool connected = plan.decision.fetch && fetch.connection.end == connection_end::connected;
  if (plan.decision.fetch) {
    url_lines(fetch.url, out);
    fetch_lines(ran, run, out, why_not);
  } else {
    out.line("host address: not looked up, as there is no fetch");
  }
  if (!connected) out.line("output file: untouched, as no connection would be made");
  file_fate_lines(out, run.files.fates());
  if (!ran.outcome.address_written) {
    why_not.push_back(unwritten_why("the address", name, run.files.fate_of(name),
                                    ran.outcome.address_error, 0));
  }

  if (why_not.empty()) {
    out.line("result: the request would be sent, and what is stored depends on the server's "
             "answer (exit code 0)");
    return run_as_planned;
  }
  out.line("result: the run would miss part of its job (exit code 1):");
  for (const text& why : why_not) out.line("why: " + why);
  return run_misses_part;
}
