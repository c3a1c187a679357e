// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// On Linux a name is a POSIX path: letter case and a dot at the end count, so such an output
// name is a file beside the job file; "./" and a doubled "/" change nothing.
#include "webfetch_row.hpp"

std::vector<webfetch_row> platform_name_rows() {
  return {
      {"output_name_of_the_job_file_in_capitals_is_another_file",
       {{"webfetch.dat", "http://example.com/x\r\nWEBFETCH.DAT\r\n"}},
       machine::network,
       0,
       R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: WEBFETCH.DAT is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
      {"output_name_of_the_job_file_with_a_dot_at_its_end_is_another_file",
       {{"webfetch.dat", "http://example.com/x\r\nwebfetch.dat.\r\n"}},
       machine::network,
       0,
       R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: webfetch.dat. is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t"},
      {"output_name_of_the_job_file_after_a_doubled_slash",
       {{"webfetch.dat", "http://example.com/x\r\n.//webfetch.dat\r\n"}},
       machine::network,
       0,
       R"t(afterwards: .//webfetch.dat is replaced, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t",
       {},
       {},
       R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J")t"},
  };
}
