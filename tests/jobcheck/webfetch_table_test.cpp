// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// `jobcheck webfetch`: a table of job folders, with the machine's address and the lookups of
// a fake network, and the lines printed for each, with the exit code; after every row the
// folder is byte for byte as it was (the job file not rewritten, no output file made), and no
// socket was opened: the fake network saw no connection and no byte sent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/files/files.hpp"
#include "fake_files.hpp"
#include "jobcheck_folder.hpp"
#include "webfetch_row.hpp"

namespace {

// The key under which the rows store the job file, and the name they put in held to block it.
const char* const job = "webfetch.dat";

const webfetch_row rows[] = {
    {"a_page_on_a_network_machine",
     {{job, "http://example.com/index.html\r\npage.html\r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: "http://example.com/index.html"
output file name, line 2: "page.html"
path: "/index.html"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /index.html HTTP/1.0^M^J^M^J", 28 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: page.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"the_output_file_exists",
     {{job, "http://example.com/index.html\r\npage.html\r\nignored\r\n"}, {"page.html", "old"}},
     machine::network,
     0,
     R"t(URL, line 1: "http://example.com/index.html"
output file name, line 2: "page.html"
path: "/index.html"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /index.html HTTP/1.0^M^J^M^J", 28 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: page.html is replaced, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"loopback_machine_and_a_url_without_localhost",
     {{job, "http://example.com/x\r\nout.html\r\n"}},
     machine::loopback,
     1,
     R"t(URL, line 1: "http://example.com/x"
machine address: 127.0.0.1, the first address of the machine's own name "box"
fetch: no: the machine's address is 127.0.0.1 and the URL does not hold "localhost" (letter case counting)
host address: not looked up, as there is no fetch
output file: untouched, as no connection would be made
afterwards: webfetch.dat is replaced, holding: "127.0.0.1^M^J"
result: the run would miss part of its job (exit code 1):
why: the fetch is skipped by the loopback rule)t"},
    {"loopback_machine_and_localhost",
     {{job, "http://localhost/x\r\nout.html\r\n"}},
     machine::loopback,
     0,
     R"t(URL, line 1: "http://localhost/x"
host: "localhost"
machine address: 127.0.0.1, the first address of the machine's own name "box"
fetch: yes: the machine's address is 127.0.0.1 and the URL holds "localhost"
host address: 127.0.0.1, the first address of "localhost"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "127.0.0.1^M^J"
afterwards: out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"loopback_machine_and_localhost_in_capitals",
     {{job, "http://LOCALHOST/x\r\nout.html\r\n"}},
     machine::loopback,
     1,
     R"t(URL, line 1: "http://LOCALHOST/x"
machine address: 127.0.0.1, the first address of the machine's own name "box"
fetch: no: the machine's address is 127.0.0.1 and the URL does not hold "localhost" (letter case counting)
host address: not looked up, as there is no fetch
output file: untouched, as no connection would be made
afterwards: webfetch.dat is replaced, holding: "127.0.0.1^M^J"
result: the run would miss part of its job (exit code 1):
why: the fetch is skipped by the loopback rule)t"},
    {"loopback_machine_and_localhost_in_the_path",
     {{job, "http://example.com/localhost/x\r\nout.html\r\n"}},
     machine::loopback,
     0,
     R"t(URL, line 1: "http://example.com/localhost/x"
path: "/localhost/x"
machine address: 127.0.0.1, the first address of the machine's own name "box"
fetch: yes: the machine's address is 127.0.0.1 and the URL holds "localhost"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /localhost/x HTTP/1.0^M^J^M^J", 29 bytes
afterwards: webfetch.dat is replaced, holding: "127.0.0.1^M^J"
afterwards: out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"url_with_a_port",
     {{job, "http://example.com:8080/x\r\nout.html\r\n"}},
     machine::network,
     1,
     R"t(URL, line 1: "http://example.com:8080/x"
host: "example.com:8080"
host address: none: "example.com:8080" is not found; webfetch would connect nowhere and touch no output file
output file: untouched, as no connection would be made
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
result: the run would miss part of its job (exit code 1):
why: the host "example.com:8080" is not found: all of it, as cut from the URL, is the name looked up)t"},
    {"url_without_a_path",
     {{job, "https://example.com\r\nout.html\r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: "https://example.com"
scheme: "https" (it plays no part)
path: ""
host address: 93.184.216.34, the first address of "example.com"
sent: "GET  HTTP/1.0^M^J^M^J", 17 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"url_without_a_colon",
     {{job, "example.com/x\r\nout.html\r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: "example.com/x"
scheme: none: the URL holds no ":"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"url_with_slashes_but_no_scheme",
     {{job, "//example.com/x\r\nout.html\r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: "//example.com/x"
scheme: none: the URL holds no ":"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"url_with_an_empty_host",
     {{job, "http:///x\r\nout.html\r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: "http:///x"
host: ""
host address: 10.0.0.7, the first address of the empty name, the machine itself
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    {"lone_lf_and_spaces_in_the_lines",
     {{job, " http://example.com/a\nb \r\nout.html \r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: " http://example.com/a^Jb "
  its 24 bytes: 20 68 74 74 70 3a 2f 2f 65 78 61 6d 70 6c 65 2e 63 6f 6d 2f 61 0a 62 20
output file name, line 2: "out.html "
  its 9 bytes: 6f 75 74 2e 68 74 6d 6c 20
job file: line 1 holds an LF: lines end at CR (or CR LF), so a file whose lines end at LF alone reads as one line
scheme: " http" (it plays no part)
  its 5 bytes: 20 68 74 74 70
path: "/a^Jb "
  its 5 bytes: 2f 61 0a 62 20
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /a^Jb  HTTP/1.0^M^J^M^J", 22 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: out.html  is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
    // A name from the job file may hold any byte; a line of jobcheck holds no line break.
    {"output_name_with_a_line_break",
     {{job, "http://example.com/x\r\nout\nresult: all is well\r\n"}},
     machine::network,
     0,
     R"t(output file name, line 2: "out^Jresult: all is well"
afterwards: "out^Jresult: all is well" is made, holding: "")t"},
    {"job_file_of_one_line",
     {{job, "http://example.com/x\r\n"}},
     machine::network,
     1,
     R"t(URL, line 1: "http://example.com/x"
output file name, line 2: "" (empty)
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
output file: none: the name is empty; nothing would be stored
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
result: the run would miss part of its job (exit code 1):
why: the answer's body could not be stored: the name is empty)t"},
    {"job_file_absent",
     {},
     machine::network,
     1,
     R"t(job file: webfetch.dat does not exist: the URL and the output file name are empty
URL, line 1: "" (empty)
output file name, line 2: "" (empty)
scheme: none: the URL holds no ":"
host: ""
path: ""
host address: 10.0.0.7, the first address of the empty name, the machine itself
sent: "GET  HTTP/1.0^M^J^M^J", 17 bytes
output file: none: the name is empty; nothing would be stored
afterwards: webfetch.dat is made, holding: "10.0.0.7^M^J"
result: the run would miss part of its job (exit code 1):
why: there is no job file webfetch.dat
why: the URL is empty
why: the answer's body could not be stored: the name is empty)t"},
    {"job_file_held_open",
     {{job, "http://example.com/x\r\nout.html\r\n"}},
     machine::network,
     1,
     R"t(job file: webfetch.dat cannot be read: error 70, held open by another program ({held}): the URL and the output file name are empty
URL, line 1: "" (empty)
output file name, line 2: "" (empty)
scheme: none: the URL holds no ":"
host: ""
path: ""
host address: 10.0.0.7, the first address of the empty name, the machine itself
sent: "GET  HTTP/1.0^M^J^M^J", 17 bytes
output file: none: the name is empty; nothing would be stored
afterwards: webfetch.dat is left as it was: open for writing refused with error 70, held open by another program ({held})
result: the run would miss part of its job (exit code 1):
why: the job file webfetch.dat cannot be read
why: the URL is empty
why: the answer's body could not be stored: the name is empty)t",
     {job}},
    {"output_file_held_open",
     {{job, "http://example.com/x\r\nout.html\r\n"}, {"out.html", "kept"}},
     machine::network,
     1,
     R"t(URL, line 1: "http://example.com/x"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: out.html is left as it was: open for writing refused with error 70, held open by another program ({held}); delete refused with error 70, held open by another program; open for reading and writing refused with error 70, held open by another program ({held})
result: the run would miss part of its job (exit code 1):
why: the answer's body could not be written to "out.html": open for writing refused with error 70, held open by another program ({held}))t",
     {"out.html"}},
    {"output_file_in_a_missing_folder",
     {{job, "http://example.com/x\r\nmissing\\out.html\r\n"}},
     machine::network,
     1,
     R"t(URL, line 1: "http://example.com/x"
output file name, line 2: "missing\out.html"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: missing\out.html is not made: create refused with error 76, folder not found ({no_folder})
result: the run would miss part of its job (exit code 1):
why: the answer's body could not be written to "missing\out.html": create refused with error 76, folder not found ({no_folder}))t"},
    {"output_file_under_a_file",
     {{job, "http://example.com/x\r\npage.html\\out.html\r\n"}, {"page.html", "a file"}},
     machine::network,
     1,
     R"t(afterwards: page.html\out.html is not made: create refused with error 76, folder not found ({file_as_folder})
result: the run would miss part of its job (exit code 1):
why: the answer's body could not be written to "page.html\out.html": create refused with error 76, folder not found ({file_as_folder}))t"},
    {"output_file_in_a_folder",
     {{job, "http://example.com/x\r\npages\\out.html\r\n"}},
     machine::network,
     0,
     R"t(URL, line 1: "http://example.com/x"
output file name, line 2: "pages\out.html"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: pages\out.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t",
     {},
     {"pages"}},
    {"output_file_named_like_a_folder",
     {{job, "http://example.com/x\r\npages\r\n"}},
     machine::network,
     1,
     R"t(URL, line 1: "http://example.com/x"
output file name, line 2: "pages"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: pages is left as it was: open for writing refused with error 75, access refused ({folder}); open for reading and writing refused with error 75, access refused ({folder})
result: the run would miss part of its job (exit code 1):
why: the answer's body could not be written to "pages": open for writing refused with error 75, access refused ({folder}))t",
     {},
     {"pages"}},
    {"output_file_with_a_wildcard",
     {{job, "http://example.com/x\r\n*.html\r\n"}},
     machine::network,
     1,
     R"t(URL, line 1: "http://example.com/x"
output file name, line 2: "*.html"
host address: 93.184.216.34, the first address of "example.com"
sent: "GET /x HTTP/1.0^M^J^M^J", 19 bytes
output file: none: error 64, not a usable file name; nothing would be stored
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
result: the run would miss part of its job (exit code 1):
why: the answer's body could not be written to "*.html": error 64, not a usable file name)t"},
    // The output file is the job file in another spelling: one file, rewritten with the
    // address and then emptied for the body.
    {"output_name_of_the_job_file_from_the_current_folder",
     {{job, "http://example.com/x\r\n.\\webfetch.dat\r\n"}},
     machine::network,
     0,
     R"t(afterwards: .\webfetch.dat is replaced, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t",
     {},
     {},
     R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J")t"},
    {"output_name_of_the_job_file_after_a_slash",
     {{job, "http://example.com/x\r\n./webfetch.dat\r\n"}},
     machine::network,
     0,
     R"t(afterwards: ./webfetch.dat is replaced, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t",
     {},
     {},
     R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J")t"},
    {"no_http_in_the_services_list",
     {{job, "http://example.com/x\r\nout.html\r\n"}},
     machine::without_http_service,
     1,
     R"t(URL, line 1: "http://example.com/x"
port: none: the services list has no "http" over "tcp"; the connection would fail
host address: 93.184.216.34, the first address of "example.com"
output file: untouched, as no connection would be made
afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
result: the run would miss part of its job (exit code 1):
why: the services list has no "http" over "tcp")t"},
    // Found without sending anything: the real run's connection fails, the output file keeps
    // its bytes.
    {"no_route_to_the_host",
     {{job, "http://example.com/x\r\nout.html\r\n"}, {"out.html", "old"}},
     machine::without_route,
     1,
     R"t(host address: 93.184.216.34, the first address of "example.com"
port: 80, the services list's port of "http" over "tcp" (a port in the URL plays no part)
connection: none: this machine has no route to 93.184.216.34 (asked without sending anything); webfetch's connection would fail and touch no output file
output file: untouched, as no connection would be made
result: the run would miss part of its job (exit code 1):
why: this machine has no route to 93.184.216.34)t",
     {},
     {},
     "connection: to 93.184.216.34 port 80, taken as made; jobcheck made none"},
    {"colon_with_one_slash",
     {{job, "http:/localhost/x\r\nout.html\r\n"}},
     machine::network,
     1,
     R"t(host: "ocalhost" (the two bytes after the ":" are skipped unseen: "/l")
why: the host "ocalhost" is not found: all of it, as cut from the URL, is the name looked up)t"},
    // A colon of a user name is no port: the host's name is all of it.
    {"user_and_password_in_the_url",
     {{job, "http://user:pass@example.com/x\r\nout.html\r\n"}},
     machine::network,
     1,
     R"t(host: "user:pass@example.com"
why: the host "user:pass@example.com" is not found: all of it, as cut from the URL, is the name looked up)t"},
};

// The machine "box" with the address of the row, and the name "example.com"; "localhost" is
// the loopback address, and the services list gives 80 for "http" over "tcp".
void set_up_network(fake_net& net, machine address) {
  net.own_name = "box";
  const uint32_t own =
      address == machine::loopback ? address_bytes(127, 0, 0, 1) : address_bytes(10, 0, 0, 7);
  net.hosts["box"] = {own};
  net.hosts[""] = {own};
  net.hosts["localhost"] = {address_bytes(127, 0, 0, 1)};
  net.hosts["example.com"] = {address_bytes(93, 184, 216, 34), address_bytes(93, 184, 216, 35)};
  if (address != machine::without_http_service) net.services["http/tcp"] = 0x5000;
  net.route = address != machine::without_route;
}

// Adds nothing to the GoogleTest base; it exists to carry a webfetch_row as the parameter of the
// test.
class WebfetchTable : public testing::TestWithParam<webfetch_row> {};

TEST_P(WebfetchTable, LinesExitCodeAndAnUnchangedFolder) {
  const webfetch_row& row = GetParam();
  jobcheck_folder run;
  for (const std::string& folder : row.folders)
    std::filesystem::create_directory(run.folder.path(folder));
  for (const auto& file : row.files) run.folder.write(file.first, file.second);
  set_up_network(run.net, row.address);
  std::vector<input_file> held;
  for (const std::string& name : row.held) held.push_back(open_for_input(name));
  const int code = run.run("webfetch");
  for (const input_file& file : held) close_file(file.number);

  expect_row_outcome(run, code, row.lines, row.exit_code, row.name);
  for (const text& line : lines_of(row.unsaid)) {
    EXPECT_FALSE(run.said(line)) << row.name << ": printed the line\n" << line;
  }
}

std::string row_name(const testing::TestParamInfo<webfetch_row>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Folders, WebfetchTable, testing::ValuesIn(rows), row_name);
INSTANTIATE_TEST_SUITE_P(NamesOfThePlatform, WebfetchTable,
                         testing::ValuesIn(platform_name_rows()), row_name);

// Read-only files and folders, which the root user of a Linux test machine would write anyway:
// on the fake file system, which refuses a write open of a read-only name as the system does.
// The address line is the result a host reads back: a job file that cannot be rewritten is a
// run that misses part of its job, even when the fetch goes as planned.
TEST(WebfetchReadOnly, AReadOnlyJobFileIsARunThatMissesPartOfItsJob) {
  // Declared before the scoped_install that refers to it, so it is destroyed after it: the seam
  // never points to a disk that is gone.
  fake_files disk;
  // There is no out.html here, so the output file is a new one and the wanted line says "is made",
  // not "is replaced".
  disk.contents["webfetch.dat"] = "http://example.com/x\r\nout.html\r\n";
  disk.folders = {"."};
  disk.read_only = {"webfetch.dat"};
  // Gives 0 to let an open through, or the error to refuse it with. Reading is let through even
  // for a read-only name; without that the URL could not be read and the run would fail for
  // another reason. The disk is captured by reference, so read_only is looked up at each call.
  disk.refusal = [&disk](const text& name, file_access access, file_creation) {
    return access != file_access::read && disk.read_only.count(name) != 0 ? int{error_access} : 0;
  };
  // Must be in place before jobcheck_run, or the command would look at the real folder. It ends
  // with the test.
  scoped_install<files_device> use_files(files_seam, disk);
  fake_net net;
  scoped_install<net_device> use_net(net_seam, net);
  // The same names and addresses as in the table, so the fetch itself goes as planned and only the
  // job file is at fault.
  set_up_network(net, machine::network);
  report out;
  report err;
  // The result tells of the missed part although out.html is "made": the address line alone
  // decides here.
  EXPECT_EQ(jobcheck_run("webfetch", machine_facts{}, out, err), run_misses_part);
  // Literals next to each other join into one string, so the list has one entry for each line
  // printed, however it is broken up here.
  const std::vector<text> wanted = {
      "afterwards: webfetch.dat is left as it was: open for writing refused with error 75, "
      "access refused",
      "afterwards: out.html is made, holding: \"\"",
      "result: the run would miss part of its job (exit code 1):",
      "why: the address could not be written to webfetch.dat: open for writing refused with "
      "error 75, access refused"};
  // Each line is looked up by itself and must match in full; their order and any further lines
  // printed are not checked. A failure shows the wanted line and all that was printed.
  for (const text& line : wanted) {
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), line), out.lines.end())
        << line << "\nprinted:\n"
        << block_of(out.lines);
  }
}

// Three ways in which the output cannot be stored, with a job file that stays writable, so the
// missed part comes from the output alone.
TEST(WebfetchReadOnly, AReadOnlyOutputFileOrFolderStoresNothing) {
  struct read_only_case {
    const char* output_name;
    const char* read_only;
    const char* line;
  };
  // The first case has an existing file, which is "left as it was" after opening for writing,
  // deleting and opening for both are refused in turn. The other two have no such file, so a
  // create is refused and it "is not made"; they differ in the folder that refuses, pages or the
  // job folder ".".
  const read_only_case cases[] = {
      {"out.html", "out.html",
       "afterwards: out.html is left as it was: open for writing refused with error 75, access "
       "refused; delete refused with error 75, access refused; open for reading and writing "
       "refused with error 75, access refused"},
      {"pages\\out.html", "pages",
       "afterwards: pages\\out.html is not made: create refused with error 75, access refused"},
      {"out.html", ".",
       "afterwards: out.html is not made: create refused with error 75, access refused"},
  };
  // Disk, network and reports are made inside the loop, so the lines and the log looked at below
  // belong to this case only.
  for (const read_only_case& c : cases) {
    fake_files disk;
    disk.contents["webfetch.dat"] =
        std::string("http://example.com/x\r\n") + c.output_name + "\r\n";
    // Both folders exist in every case. Without pages the second case would meet error 76, folder
    // not found, in place of the refused access, 75.
    disk.folders = {".", "pages"};
    // Only the first case needs the file to be there beforehand. In the third it would turn the
    // create into an attempt to replace.
    if (std::string(c.read_only) == "out.html") disk.contents["out.html"] = "old";
    disk.read_only = {c.read_only};
    // The whole name handed in is compared, so the entry "pages" matches a call about pages itself
    // and not one about pages\out.html.
    disk.refusal = [&disk](const text& name, file_access access, file_creation) {
      return access != file_access::read && disk.read_only.count(name) != 0 ? int{error_access} : 0;
    };
    // Ends with each pass of the loop, before the disk it refers to is destroyed.
    scoped_install<files_device> use_files(files_seam, disk);
    fake_net net;
    scoped_install<net_device> use_net(net_seam, net);
    set_up_network(net, machine::network);
    report out;
    report err;
    EXPECT_EQ(jobcheck_run("webfetch", machine_facts{}, out, err), run_misses_part);
    // One exact line is enough; the printed report is shown if it is not found.
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), c.line), out.lines.end())
        << block_of(out.lines);
    // The report tells what would be sent, but the check itself must not connect.
    EXPECT_TRUE(net.connects.empty());
    // Goes through the disk's log to show that the run only looked: no step may hold " create",
    // start with "write" or "delete", or be "cut". rfind with position 0 tests the start of the
    // step only, so a file name with "write" in it does no harm.
    for (const text& step : disk.log) {
      EXPECT_TRUE(step.find(" create") == text::npos && step.rfind("write", 0) != 0 &&
                  step != "cut" && step.rfind("delete", 0) != 0)
          << step;
    }
  }
}

}  // namespace
