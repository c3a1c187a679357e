// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// Windows reads a name without regard to letter case and drops the dots and spaces at the end
// of its last part: such an output name is the job file itself. The folder then shows the
// file in the spelling of the output name, which made it anew.
#include "webfetch_row.hpp"

std::vector<webfetch_row> platform_name_rows() {
  return {
      {"output_name_of_the_job_file_in_capitals",
       {{"webfetch.dat", "http://example.com/x\r\nWEBFETCH.DAT\r\n"}},
       machine::network,
       0,
       R"t(afterwards: WEBFETCH.DAT is replaced, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t",
       {},
       {},
       R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J"
afterwards: WEBFETCH.DAT is made, holding: "")t"},
      {"output_name_of_the_job_file_with_dots_and_spaces_at_its_end",
       {{"webfetch.dat", "http://example.com/x\r\nWebFetch.dat. .\r\n"}},
       machine::network,
       0,
       R"t(afterwards: WebFetch.dat. . is replaced, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0))t",
       {},
       {},
       R"t(afterwards: webfetch.dat is replaced, holding: "10.0.0.7^M^J")t"},
  };
}
