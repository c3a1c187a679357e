// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// `jobcheck webfetch`: the fetcher's own plan, carried out on the dry devices. Why comes from
// the plan (the job as read, the URL's parts, the request, the address and the fetch decision);
// what, from what the devices recorded (the files, the look-ups, the connection and its bytes).
#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "common/text/number.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"
#include "fetcher/webfetch.hpp"
#include "jobcheck/dry_run.hpp"
#include "jobcheck/effect_lines.hpp"
#include "jobcheck/jobcheck.hpp"

namespace {

const dry_lookup* lookup_of(const dry_net& net, size_t index) {
  return index < net.lookups().size() ? &net.lookups()[index] : nullptr;
}

// The lines of the connection step, from the look-ups and the connection the run made.
void fetch_lines(const webfetch_plan& plan, const dry_run& run, report& out,
                 std::vector<text>& why_not) {
  const text& host = plan.url.host;
  const text& output_name = plan.job.output_name;
  // The machine's own entry is looked up first, the URL's host second.
  const dry_lookup* found = lookup_of(run.net, 1);
  const text whose = host.empty() ? text("the empty name, the machine itself") : shown(host);
  if (found == nullptr) {
    out.line("host address: not looked up: no socket could be made");
    why_not.push_back("no socket could be made");
    return;
  }
  if (found->addresses.empty()) {
    out.line("host address: none: " + whose + " is not found; webfetch would connect nowhere and " +
             "touch no output file");
    text why = "the host " + shown(host) + " is not found";
    // A port in the URL stays in the host's name: the connection always goes to the services
    // list's port.
    if (text_contains(host, ":")) {
      why += ": webfetch takes all of " + shown(host) +
             " as the host's name, and always connects to the " + shown(http_service_name) +
             " port (80), whatever port the URL names";
    }
    why_not.push_back(why);
    return;
  }
  out.line("host address: " + address_text(found->addresses.front()) + ", the first address of " +
           whose);
  const text service = shown(http_service_name) + " over " + shown(connection_protocol_name);
  if (run.net.connections().empty()) return;
  const dry_connection& connection = run.net.connections().front();
  if (!connection.made) {
    out.line("port: none: the services list has no " + service + "; the connection would fail");
    why_not.push_back("the services list has no " + service);
    return;
  }
  out.line("port: " + integer_text(connection.port) + ", the services list's port of " + service +
           " (a port in the URL plays no part)");
  out.line("connection: to " + address_text(connection.address) + " port " +
           integer_text(connection.port) + ", taken as made; jobcheck made none");
  text_lines(out, "sent", connection.sent,
             ", " + integer_text(static_cast<int64_t>(connection.sent.size())) + " bytes");
  if (connection.sent != plan.request) {
    out.line("sent: cut from the request's " +
             integer_text(static_cast<int64_t>(plan.request.size())) +
             " bytes by the send buffer of " + integer_text(send_buffer_capacity) +
             " bytes, or at a zero byte");
  }
  out.line(
      "answer: its bytes depend on the server; jobcheck's connection answers nothing, so "
      "the body below is empty");
  if (unusable_file_name(output_name)) {
    // The files code refuses such a name before any system call: no device saw it.
    const text problem = output_name.empty()
                             ? text("the name is empty")
                             : text(
                                   "no file can have this name (longer than 255 bytes, or "
                                   "holding \"*\" or \"?\")");
    out.line("output file: none: " + problem + "; nothing would be stored");
    why_not.push_back("the answer's body could not be stored: " + problem);
    return;
  }
  const file_fate* fate = run.files.fate_of(output_name);
  if (!file_is_written(fate)) {
    text reason;
    if (fate != nullptr && !fate->refusals.empty())
      reason = ": " + refusal_text(fate->refusals.front());
    why_not.push_back("the answer's body could not be stored in " + shown(output_name) + reason);
  }
}

}  // namespace

int check_webfetch(report& out) {
  std::vector<text> why_not;
  out.line("jobcheck: what webfetch would do in this folder; nothing here is changed");

  // The fetcher's own plan and its carrying out, from the first step to the last. Its console
  // model is never written to.
  dry_run run(assumed_console_size.columns, assumed_console_size.rows);
  const webfetch_plan plan = run_webfetch();

  const text name = webfetch_job_file_name;
  const webfetch_job& job = plan.job;
  if (job.opened) {
    out.line("job file: " + name + ", exists");
  } else {
    unopened_job_file_line(out, name, job.open_error,
                           "the URL and the output file name are empty", why_not);
  }
  text_lines(out, "URL, line 1", job.url, job.url.empty() ? text(" (empty)") : text());
  text_lines(out, "output file name, line 2", job.output_name,
             job.output_name.empty() ? text(" (empty)") : text());
  if (job.url.find('\n') != text::npos) {
    out.line("job file: line 1 holds an LF: " + lf_rule);
  }
  if (job.url.empty()) why_not.push_back("the URL is empty");

  const url_parts& url = plan.url;
  if (url.has_colon) {
    text_lines(out, "scheme", url.scheme, " (it plays no part)");
  } else {
    out.line("scheme: none: the URL holds no \":\"");
  }
  text_lines(out, "host", url.host);
  text_lines(out, "path", url.path);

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
  if (plan.decision.fetch) {
    fetch_lines(plan, run, out, why_not);
  } else {
    out.line("host address: not looked up, as there is no fetch");
  }
  if (run.net.connections().empty() || !run.net.connections().front().made) {
    out.line("output file: untouched, as no connection would be made");
  }
  file_fate_lines(out, run.files.fates());
  const file_fate* job_after = run.files.fate_of(name);
  if (!file_is_written(job_after)) {
    text reason;
    if (job_after != nullptr && !job_after->refusals.empty()) {
      reason = ": " + refusal_text(job_after->refusals.front());
    }
    why_not.push_back("the address could not be written to " + name + reason);
  }

  if (why_not.empty()) {
    out.line("result: the request would be sent and the body stored (exit code 0)");
    return run_as_planned;
  }
  out.line("result: the run would miss part of its job (exit code 1):");
  for (const text& why : why_not) out.line("why: " + why);
  return run_misses_part;
}
